#include "interaction/AutoRun.h"

#include <exception>
#include <utility>

AutoRun::AutoRun(StartEntries& entries, std::string program) : entries_(entries), program_(std::move(program))
{
    // Only whether an entry is there counts, not the program it names: an entry made before the
    // program file was moved still counts as on, and is left as it is while Auto Run stays on.
    std::string found = ProgramIn(EntryPlace::ThisUser);
    if (found.empty()) {
        found = ProgramIn(EntryPlace::SystemWide);
        if (!found.empty()) place_ = EntryPlace::SystemWide;
    }
    on_ = !found.empty();
}

void AutoRun::Enable()
{
    if (on_) return;
    on_ = true;
    Apply();
}

void AutoRun::Disable()
{
    if (!on_) return;
    on_ = false;
    Apply();
}

void AutoRun::Apply()
{
    // A failure stays inside, so that a start entry that cannot be kept never disturbs the
    // program; what went wrong is kept for whoever asked for the change.
    lastError_.clear();
    try {
        if (entries_.CanHideSystemWide())
            KeepToThisUsersEntry();
        else
            ReplaceInBothPlaces();
    } catch (const std::exception& error) {
        lastError_ = error.what();
    } catch (...) {
        lastError_ = "the start entry could not be changed";
    }
}

void AutoRun::ReplaceInBothPlaces()
{
    // One entry at most, wherever an earlier one was. A removal the rights refuse leaves that
    // entry as it is; only the entry asked for counts as the change.
    for (EntryPlace place : {EntryPlace::ThisUser, EntryPlace::SystemWide}) {
        try {
            entries_.Remove(place);
        } catch (...) {
        }
    }
    if (on_) entries_.Write(place_, program_);
}

void AutoRun::KeepToThisUsersEntry()
{
    if (on_) {
        // Replaces a hiding entry too, so this user's own entry is the one in force.
        entries_.Write(EntryPlace::ThisUser, program_);
        return;
    }
    try {
        entries_.Remove(EntryPlace::ThisUser);
    } catch (const std::exception& error) {
        // The system-wide entry below is still hidden if it can be.
        lastError_ = error.what();
    }
    // A system-wide entry now in force would still start the program for this user.
    if (!ProgramIn(EntryPlace::SystemWide).empty()) entries_.HideSystemWide(program_);
}

std::string AutoRun::ProgramIn(EntryPlace place)
{
    // An entry that cannot be read is no entry the program can count on.
    try {
        return entries_.Program(place);
    } catch (...) {
        return {};
    }
}
