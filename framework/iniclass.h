// INIClass: the settings manager procedures keep their window positions,
// single settings and lists of rows in, over one settings file.
//
// Only settings files are supported: Init with any other kind leaves the
// manager unusable (reads give their defaults, writes answer false). A
// window's place is kept in the section named by the procedure, as every
// window's place is (runtime/windows/window_place.h): "Maximize",
// "Minimize", "XPos", "YPos", "Width" and "Height" as decimal text; a value
// that is missing or not a whole number keeps the caller's value, so a
// damaged file cannot shrink a window to nothing. A list of rows is kept as
// "Entries" (the count) and "ENTRY_1".."ENTRY_n", each row its fields joined
// by ","; a field holding "," or beginning with "[" is written between "["
// and "]" (one holding both "," and "]" cannot be stored); empty entries
// are skipped when read, and a shorter list written over a longer one
// empties the rows beyond it. Every write changes the file in one atomic
// replacement, or leaves it as it was and answers false.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/system/ini.h"
#include "runtime/windows/window_place.h"

namespace tevo {

class INIClass {
public:
    static constexpr int kSettingsFile = 0;

    // The file (".\name.INI" is name.INI in the working directory); kind
    // kSettingsFile only. Answers whether the manager can be used.
    bool Init(std::string_view fileName, int kind = kSettingsFile, int reserved = 0);
    void Kill();
    bool IsOpen() const { return file_ != nullptr; }
    // The settings file's path, for a runtime window that keeps its own
    // settings in it; "" when the manager is not usable.
    std::string FileName() const { return file_ ? file_->path() : std::string(); }
    // The settings file itself, for the places of windows
    // (runtime/windows/window_place.h); nullptr when the manager is not usable.
    IniFile *File() const { return file_.get(); }

    // The window's place stored under the procedure's name; false (and the
    // place untouched) when none was stored.
    bool Fetch(std::string_view procedure, WindowPlace &place) const;
    bool Update(std::string_view procedure, const WindowPlace &place);
    // Writes nothing: every Update above is written at once.
    void Update() {}

    std::string Fetch(std::string_view section, std::string_view key, std::string_view fallback = {}) const;
    // The value, or an empty text when there is none.
    std::string TryFetch(std::string_view section, std::string_view key) const;
    bool Update(std::string_view section, std::string_view key, std::string_view value);

    std::vector<std::vector<std::string>> FetchQ(std::string_view section) const;
    bool UpdateQ(std::string_view section, const std::vector<std::vector<std::string>> &rows);

    // One row as it is stored, and back. A field holding "," or beginning
    // with "[" is written between "[" and "]"; a bracketed field is read up
    // to the first "]" that ends the line or stands before a ",".
    static std::string joinRow(const std::vector<std::string> &fields);
    static std::vector<std::string> splitRow(std::string_view line);
    // Whether joinRow writes the field so that splitRow reads it back: not
    // when it holds both "," and "]".
    static bool storableField(std::string_view field);

private:
    std::unique_ptr<IniFile> file_;
};

} // namespace tevo
