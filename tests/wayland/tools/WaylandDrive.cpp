// Drives and inspects a Wayland compositor for the tests:
//   sorvane_wl_drive globals          one line per global: "interface version"
//   sorvane_wl_drive outputs          one line per output: "name x y width height scale" (logical)
//   sorvane_wl_drive input [STEP...]  adds a pointer and a keyboard to the seat ("ready"), then
//                                     does the steps given, or one per line from the standard
//                                     input, each answered by "done STEP" once the compositor has it
// Steps: move X Y (the layout's logical coordinates), move-by DX DY, down|up|click [left|right|
// middle], key NAME... (pressed and released in turn), key-down NAME, key-up NAME (xkb keysym
// names: Return, Escape, Control_L, a ...), wait MS, end (lets go of what is held and ends, for a
// reader of a pipe that never closes). Blank lines and lines from # are skipped.
// Exit status: 0 done, 1 no compositor or it lacks a protocol, 2 a step it cannot read.
#include <linux/input-event-codes.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <wayland-client.h>

#include "TestSession.h"
#include "VirtualInput.h"

namespace {

enum class StepResult { Done, BadStep, Failed };

bool ReadNumber(std::istringstream& in, double& value)
{
    std::string word;
    if (!(in >> word)) return false;
    char* end = nullptr;
    value = std::strtod(word.c_str(), &end);
    return end != word.c_str() && *end == '\0';
}

bool ReadButton(std::istringstream& in, uint32_t& code)
{
    std::string name = "left";
    in >> name;
    if (name == "left") {
        code = BTN_LEFT;
    } else if (name == "right") {
        code = BTN_RIGHT;
    } else if (name == "middle") {
        code = BTN_MIDDLE;
    } else {
        return false;
    }
    return true;
}

bool NothingLeft(std::istringstream& in)
{
    std::string extra;
    return !(in >> extra);
}

StepResult RunStep(const std::string& step, VirtualInput& input, TestSession& session, std::string& error)
{
    std::istringstream in(step);
    std::string verb;
    in >> verb;
    bool ok = true;
    if (verb == "move" || verb == "move-by") {
        double x = 0, y = 0;
        if (!ReadNumber(in, x) || !ReadNumber(in, y) || !NothingLeft(in)) return StepResult::BadStep;
        ok = verb == "move" ? input.MoveTo(x, y, error) : input.MoveBy(x, y, error);
    } else if (verb == "down" || verb == "up" || verb == "click") {
        uint32_t code = 0;
        if (!ReadButton(in, code) || !NothingLeft(in)) return StepResult::BadStep;
        if (verb != "up") ok = input.Button(code, true, error);
        if (ok && verb != "down") ok = input.Button(code, false, error);
    } else if (verb == "key") {
        std::vector<std::string> names;
        for (std::string name; in >> name;) names.push_back(name);
        if (names.empty()) return StepResult::BadStep;
        for (const auto& name : names) {
            ok = ok && input.Key(name, true, error) && input.Key(name, false, error);
        }
    } else if (verb == "key-down" || verb == "key-up") {
        std::string name;
        if (!(in >> name) || !NothingLeft(in)) return StepResult::BadStep;
        ok = input.Key(name, verb == "key-down", error);
    } else if (verb == "wait") {
        double ms = 0;
        if (!ReadNumber(in, ms) || ms < 0 || !NothingLeft(in)) return StepResult::BadStep;
        std::this_thread::sleep_for(std::chrono::microseconds(static_cast<long long>(ms * 1000)));
    } else {
        return StepResult::BadStep;
    }
    if (!ok) return StepResult::Failed;
    // Answered only once the compositor has handled the step, so that a test may look at once.
    if (wl_display_roundtrip(session.display) < 0) {
        error = "the compositor closed the connection";
        return StepResult::Failed;
    }
    return StepResult::Done;
}

int RunInput(TestSession& session, const std::vector<std::string>& given)
{
    VirtualInput input(session);
    std::string error;
    if (!input.Create(error) || wl_display_roundtrip(session.display) < 0) {
        std::cerr << "sorvane_wl_drive: " << (error.empty() ? "the compositor closed the connection" : error) << "\n";
        return 1;
    }
    std::cout << "ready" << std::endl;
    const bool fromStdin = given.empty();
    size_t next = 0;
    int lineNumber = 0;
    std::string line;
    while (fromStdin ? static_cast<bool>(std::getline(std::cin, line)) : next < given.size()) {
        if (!fromStdin) line = given[next++];
        ++lineNumber;
        const auto first = line.find_first_not_of(" \t");
        if (first == std::string::npos || line[first] == '#') continue;
        if (line.substr(first) == "end") break;
        error.clear();
        switch (RunStep(line, input, session, error)) {
        case StepResult::Done: std::cout << "done " << line.substr(first) << std::endl; break;
        case StepResult::BadStep:
            std::cerr << "sorvane_wl_drive: step " << lineNumber << " '" << line << "' is not one it knows\n";
            return 2;
        case StepResult::Failed: std::cerr << "sorvane_wl_drive: " << error << "\n"; return 1;
        }
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv)
{
    const std::string command = argc > 1 ? argv[1] : "";
    if (command != "globals" && command != "outputs" && command != "input") {
        std::cerr << "usage: sorvane_wl_drive globals | outputs | input [STEP...]\n";
        return 2;
    }
    TestSession session;
    std::string error;
    if (!session.Connect(error)) {
        std::cerr << "sorvane_wl_drive: " << error << "\n";
        return 1;
    }
    if (command == "globals") {
        for (const auto& g : session.globals) std::cout << g.interface << " " << g.version << "\n";
        return 0;
    }
    if (command == "outputs") {
        for (const auto& out : session.outputs) {
            std::cout << out->name << " " << out->x << " " << out->y << " " << out->width << " " << out->height << " "
                      << out->scale << "\n";
        }
        return 0;
    }
    return RunInput(session, std::vector<std::string>(argv + 2, argv + argc));
}
