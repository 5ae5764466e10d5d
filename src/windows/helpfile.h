// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <optional>
#include <string>

#include "platform/fileerror.h"

namespace quillory::windows {

// The help text is shown by the help window and edited by the help editor. An installed data
// folder, marked by kInstalledMarker, is never written: there the help text is read from the
// user's own copy when there is one, and saved to it. Any other data folder, such as the build
// tree's, holds the one help text that is read and saved in place.

inline constexpr char kHelpFileName[] = "QuilloryHelp.txt";

// The font the help text is shown and edited in.
inline constexpr char kHelpFontName[] = "Courier";
inline constexpr double kHelpFontSize = 9.75;
inline constexpr char kInstalledMarker[] = "installed";

// The help text's file name in `data_dir` for the user's language: QuilloryHelp_de.txt for German
// where the folder holds it, QuilloryHelp.txt, the English text, otherwise.
QString HelpFileName(const QString& data_dir);

// Whether `data_dir` is an installed data folder, never written.
bool IsInstalledDataDir(const QString& data_dir);

// The help text to read, as the system's bytes of its path.
std::string HelpFilePath(const QString& data_dir);

// Where Edit Help saves the help text, making the user's folder for it when that is missing.
// Nothing when there is no folder to save it in: with the folder that could not be made and the
// system's reason in *error, or with an empty path when there is no usable home folder for the
// user's copy.
std::optional<std::string> PrepareHelpSave(const QString& data_dir, platform::FileError* error);

// The user's own copy: the help text's file name in the quillory folder of $XDG_DATA_HOME, by
// default ~/.local/share, taken as the system's bytes, which need not be UTF-8; empty without a
// usable home folder ($XDG_DATA_HOME and $HOME neither set to an absolute path), as nothing may be
// saved in a folder made up in its place.
std::string UserHelpFilePath(const QString& data_dir);

}  // namespace quillory::windows
