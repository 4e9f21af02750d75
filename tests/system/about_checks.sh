# The About window's rules as a user meets them, the same on the Linux program and the Windows
# one under Wine: sourced after lib.sh by a script whose program runs on a display of one
# 100 % monitor, SW x SH.

about_window() { # the visible About window's id, or nothing
  xdotool search --onlyvisible --name '^About$' 2>/dev/null | head -n1
}

wait_about() { # shown | hidden, seconds
  local deadline=$((SECONDS + $2))
  while :; do
    if [ "$1" == shown ] && [ -n "$(about_window)" ]; then return 0; fi
    if [ "$1" == hidden ] && [ -z "$(about_window)" ]; then return 0; fi
    [ $SECONDS -ge $deadline ] && return 1
    sleep 0.1
  done
}

# A press at one point of the window, the pointer moved to another and let go there; points are
# relative to the window's corner when the press begins.
press_move_release() { # window x0 y0 x1 y1
  local left top
  read -r left top _ <<<"$(geometry "$1")"
  drag $((left + $2)) $((top + $3)) $((left + $4)) $((top + $5))
}

check_about_window() {
  local about place moved

  MENU_OPENS_WINDOW=1 menu $MENU_ABOUT
  wait_about shown 15 || { fail "the About window did not open"; return; }
  about=$(about_window)
  read -r -a place <<<"$(geometry "$about")"
  check_eq "About opens centred on the monitor the pointer is on" \
    "$(((SW - 569) / 2)) $(((SH - 320) / 2)) 569 320" "${place[*]}"

  # Dragged by the title band, the bare background and the emblem; a label, a link and OK hold
  # it still.
  press_move_release "$about" 300 20 200 80
  check_eq "a drag on the title band moves it" "$((place[0] - 100)) $((place[1] + 60))" \
    "$(geometry "$about" | cut -d' ' -f1,2)"
  press_move_release "$about" 500 120 540 110
  check_eq "a drag on the background moves it" "$((place[0] - 60)) $((place[1] + 50))" \
    "$(geometry "$about" | cut -d' ' -f1,2)"
  press_move_release "$about" 40 90 20 100
  moved=$(geometry "$about" | cut -d' ' -f1,2)
  check_eq "a drag on the emblem moves it" "$((place[0] - 80)) $((place[1] + 60))" "$moved"
  press_move_release "$about" 130 80 230 130
  press_move_release "$about" 120 156 220 200
  press_move_release "$about" 30 155 130 185
  check_eq "a press on a label or a link moves nothing" "$moved" "$(geometry "$about" | cut -d' ' -f1,2)"

  # OK: held, it fills inside its frame; slid off, it is at rest again and letting go there
  # does not close the window.
  local left top fill rest
  read -r left top _ <<<"$(geometry "$about")"
  xdotool mousemove $((left + 285)) $((top + 272))
  sleep 0.2
  xdotool mousedown 1
  sleep 0.5
  screenshot "$ROOT/about-held.png"
  fill=$(pixel "$ROOT/about-held.png" $((left + 253)) $((top + 258)))
  xdotool mousemove $((left + 285)) $((top + 200))
  sleep 0.5
  screenshot "$ROOT/about-off.png"
  rest=$(pixel "$ROOT/about-off.png" $((left + 253)) $((top + 258)))
  xdotool mouseup 1
  sleep 0.3
  check_eq "OK held shows its fill, slid off it does not" "24 24 24 / 0 0 0" "$fill / $rest"
  check_eq "let go off OK, the window stays" "$moved" "$(geometry "$about" | cut -d' ' -f1,2)"
  [ -n "$(about_window)" ] || fail "the About window closed on a release off OK"

  # A click on OK hides it; shown again it comes back where it was left.
  xdotool mousemove $((left + 285)) $((top + 272)) click 1
  wait_about hidden 5 && pass "a click on OK hides the About window" || fail "OK did not hide the About window"
  MENU_OPENS_WINDOW=1 menu $MENU_ABOUT
  wait_about shown 15 || { fail "the About window did not open again"; return; }
  check_eq "shown again where it was left" "$moved" "$(geometry "$(about_window)" | cut -d' ' -f1,2)"
  xdotool key Escape
  wait_about hidden 5 || fail "Escape did not hide the About window"
}
