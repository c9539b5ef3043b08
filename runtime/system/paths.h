// Paths of the process: the working directory, the runtime-wide data path
// that relative file names resolve against, the user's home and XDG base
// folders, and joining a folder with a sub-path given in either separator.
//
// The data path is process-wide (every logical and real thread sees the same
// one) and guarded, so any thread may read it while another sets it. An
// empty data path means relative names stay relative to the working
// directory.
#pragma once

#include <string>
#include <string_view>

namespace tevo {

// The working directory; "" when it cannot be read.
std::string currentDirectory();
// False when the folder cannot be entered; the working directory is then unchanged.
bool setCurrentDirectory(const std::string &path);
// True when something (file or folder) is at the path.
bool fileExists(const std::string &path);
// Removes a file (never a folder); false when nothing was removed.
bool deleteFile(const std::string &path);
// Creates the folder `path` ('/' separators) with every missing parent:
// 0 when it was created, EEXIST when it was a folder already, otherwise the
// errno of the refused step (EEXIST too when a file stands in the way).
int createFolders(const std::string &path);

// The local path a file name or a "file:" address (any case; an empty or
// "localhost" host; %XX escapes decoded) stands for; other names unchanged.
std::string localFilePath(std::string_view nameOrAddress);

void setDataPath(std::string_view path);
std::string dataPath();
// `name` unchanged when it is absolute or no data path is set; otherwise the
// data path and the name joined by one separator.
std::string resolveDataPath(std::string_view name);

// $HOME, else the password database's home; "" when neither is known.
std::string homeDirectory();
// The XDG base folders: the variable when it holds an absolute path, else
// the standard folder under the home ("" when the home is unknown).
std::string configHome();   // $XDG_CONFIG_HOME or ~/.config
std::string dataHome();     // $XDG_DATA_HOME or ~/.local/share
std::string cacheHome();    // $XDG_CACHE_HOME or ~/.cache

// `folder` and `sub` with exactly one '/' between them: trailing blanks of
// `sub` are cut, its leading '\' or '/' characters are dropped and its other
// backslashes become '/'. A blank `sub` gives the folder itself.
std::string joinPath(std::string_view folder, std::string_view sub);

} // namespace tevo
