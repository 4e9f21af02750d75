#pragma once
// The text of an autostart desktop entry: the program path goes into its Exec line quoted and
// escaped so that a desktop starts exactly that file, whatever characters the path holds.
#include <string>

// True when name can be both the entry's file name (name + ".desktop") and its Name value.
bool IsValidEntryName(const std::string& name);

// The Exec value for a program path. Throws std::invalid_argument for a path a desktop entry
// cannot carry (empty, control characters other than tab, newline and return, or not UTF-8).
std::string QuoteExecProgram(const std::string& path);

// A complete entry that starts path at logon. Throws std::invalid_argument like QuoteExecProgram,
// and for a name that IsValidEntryName refuses.
std::string FormatAutostartEntry(const std::string& name, const std::string& path);

// The same entry marked Hidden=true: put in the user's autostart folder, it switches off the
// system's entry of the same name for that user, as the autostart rules provide. Throws like
// FormatAutostartEntry.
std::string FormatHidingAutostartEntry(const std::string& name, const std::string& path);

// The program an entry starts: the first argument of its Exec line, unescaped. Empty when the text
// is not an application entry, is hidden, or has no program.
std::string ParseAutostartProgram(const std::string& text);
