# The Windows program: sorvane.exe (static C++ runtime, no DLLs beside it) with its icon, version
# information, manifest and pictures among its resources, and the installer around it.
# Included by the root CMakeLists.txt when the target is Windows.
enable_language(RC)

# Unicode throughout; nothing newer than Windows 7 is called unless it is looked up at run time.
set(SORVANE_WINDOWS_DEFINITIONS UNICODE _UNICODE WIN32_LEAN_AND_MEAN NOMINMAX _WIN32_WINNT=0x0601 WINVER=0x0601)
# Every program, tests included, carries its C++ runtime and threads library inside.
add_link_options(-static)

file(GLOB windows_sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/windows/*.cpp)
add_library(sorvane_windows STATIC ${windows_sources})
target_compile_definitions(sorvane_windows PUBLIC ${SORVANE_WINDOWS_DEFINITIONS})
target_link_libraries(sorvane_windows PUBLIC sorvane_rules shell32 advapi32 ole32 windowscodecs user32 gdi32)

# The pictures, their manifest and the icon, embedded in any program that shows them.
set(SORVANE_ARTWORK_DIR ${CMAKE_SOURCE_DIR}/resources/artwork)
file(GLOB SORVANE_ARTWORK_FILES ${SORVANE_ARTWORK_DIR}/*.png ${SORVANE_ARTWORK_DIR}/manifest.txt)
set(SORVANE_ICON ${CMAKE_BINARY_DIR}/sorvane.ico)
find_program(SORVANE_CONVERT NAMES convert REQUIRED)
# The emblem with its black ground keyed out, as the About window shows it, at the sizes the
# shell asks for at 100 %; the larger ones, for high-density taskbars and Explorer's large views,
# are the desktop icon's drawing, committed by the generator.
set(SORVANE_LARGE_ICONS "")
foreach(size 256 128 96 64)
  list(APPEND SORVANE_LARGE_ICONS ${SORVANE_ARTWORK_DIR}/program_icon/icon_${size}.png)
endforeach()
set(SORVANE_SMALL_ICONS "")
foreach(size 32 24 16)
  list(APPEND SORVANE_SMALL_ICONS "(" +clone -resize ${size}x${size} ")")
endforeach()
add_custom_command(OUTPUT ${SORVANE_ICON}
  COMMAND ${SORVANE_CONVERT} ${SORVANE_LARGE_ICONS}
          "(" ${SORVANE_ARTWORK_DIR}/about_emblem.png -transparent black ${SORVANE_SMALL_ICONS} ")"
          ${SORVANE_ICON}
  DEPENDS ${SORVANE_ARTWORK_DIR}/about_emblem.png ${SORVANE_LARGE_ICONS}
  COMMENT "Making the program's icon from the About window's emblem and the desktop icon's large sizes"
  VERBATIM)
add_custom_target(sorvane_icon DEPENDS ${SORVANE_ICON})

set(SORVANE_ARTWORK_RESOURCES "")
foreach(file IN LISTS SORVANE_ARTWORK_FILES)
  get_filename_component(name ${file} NAME)
  # A quoted name would join the string before it, as adjacent strings do in C.
  string(APPEND SORVANE_ARTWORK_RESOURCES "${name} RCDATA \"${file}\"\n")
endforeach()
set(SORVANE_RESOURCE_DIR ${CMAKE_SOURCE_DIR}/desktop/win32/resources)
configure_file(${SORVANE_RESOURCE_DIR}/artwork.rc.in ${CMAKE_BINARY_DIR}/artwork.rc @ONLY)
configure_file(${SORVANE_RESOURCE_DIR}/sorvane.rc.in ${CMAKE_BINARY_DIR}/sorvane.rc @ONLY)
configure_file(${SORVANE_RESOURCE_DIR}/sorvane.manifest.in ${CMAKE_BINARY_DIR}/sorvane.manifest @ONLY)
set_source_files_properties(${CMAKE_BINARY_DIR}/artwork.rc PROPERTIES OBJECT_DEPENDS "${SORVANE_ARTWORK_FILES}")
set_source_files_properties(${CMAKE_BINARY_DIR}/sorvane.rc PROPERTIES
  OBJECT_DEPENDS "${SORVANE_ARTWORK_FILES};${SORVANE_ICON};${CMAKE_BINARY_DIR}/sorvane.manifest;${CMAKE_BINARY_DIR}/artwork.rc")

if(EXISTS ${CMAKE_SOURCE_DIR}/desktop/win32/main.cpp)
  file(GLOB_RECURSE win32_sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/desktop/win32/*.cpp)
  list(FILTER win32_sources EXCLUDE REGEX "/desktop/win32/main\\.cpp$")
  add_library(sorvane_win32 STATIC ${win32_sources})
  target_link_libraries(sorvane_win32 PUBLIC sorvane_windows user32 gdi32 msimg32)

  add_executable(sorvane WIN32 desktop/win32/main.cpp ${CMAKE_BINARY_DIR}/sorvane.rc)
  add_dependencies(sorvane sorvane_icon)
  target_link_libraries(sorvane PRIVATE sorvane_win32)
  target_link_options(sorvane PRIVATE -municode)

  # The installer: makensis from Debian's nsis.
  find_program(SORVANE_MAKENSIS NAMES makensis)
  if(SORVANE_MAKENSIS)
    set(SORVANE_INSTALLER ${CMAKE_BINARY_DIR}/sorvane-${PROJECT_VERSION}-setup.exe)
    set(SORVANE_INSTALLER_PICTURES ${SORVANE_ARTWORK_DIR}/installer/header.bmp ${SORVANE_ARTWORK_DIR}/installer/side.bmp)
    add_custom_command(OUTPUT ${SORVANE_INSTALLER}
      COMMAND ${SORVANE_MAKENSIS} -V2 -INPUTCHARSET UTF8
              -DPROGRAM_FILE=$<TARGET_FILE:sorvane> -DICON_FILE=${SORVANE_ICON}
              -DHEADER_PICTURE=${SORVANE_ARTWORK_DIR}/installer/header.bmp
              -DSIDE_PICTURE=${SORVANE_ARTWORK_DIR}/installer/side.bmp
              -DVERSION=${PROJECT_VERSION} -DOUTPUT_FILE=${SORVANE_INSTALLER}
              ${CMAKE_SOURCE_DIR}/packaging/windows/sorvane.nsi
      DEPENDS sorvane ${SORVANE_ICON} ${SORVANE_INSTALLER_PICTURES} ${CMAKE_SOURCE_DIR}/packaging/windows/sorvane.nsi
      COMMENT "Building the installer"
      VERBATIM)
    add_custom_target(installer ALL DEPENDS ${SORVANE_INSTALLER})
  else()
    message(STATUS "makensis not found: the installer is left out (Debian package nsis)")
  endif()
endif()

if(BUILD_TESTING)
  add_subdirectory(tests/windows)
endif()
