// SPDX-License-Identifier: GPL-3.0-or-later
// Writing a file so that a crash never leaves half of it: the data goes to a
// temporary file in the same folder, is flushed to the disk (fsync), and the
// temporary file is then renamed into place. An existing file is replaced
// only when the caller says it may be (the user was asked).
//
// A name that is a symbolic link is written through: the file it leads to
// is replaced, in that file's folder, and the link stays. A replaced file
// keeps its mode, and its owner and group where this process may give them.
// Before replacing a file that the user could not write, or one that has
// more than one hard link (its other names would keep the old text), the
// caller must ask: CheckReplace says whether, and why.
//
// The temporary file is named ".NAME.skarvel-PID-XXXXXX.tmp" beside the file
// NAME, and is locked (flock) while it is written. One left by a process that
// ended in the middle of a save (its lock gone with it) is removed at the
// next save of the same file, once it is a minute old; a temporary file
// another save is still writing is locked, one just made is too young, and
// one of another user is not ours: those are left alone.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace skarvel {

enum class Overwrite : std::uint8_t {
  Refuse,  // an existing file is never replaced
  Allow,   // an existing file is replaced, unless CheckReplace says to ask
  Force,   // the user was asked what CheckReplace said, and said to go on
};

struct ReplaceCheck {
  enum class Verdict : std::uint8_t {
    New,      // nothing is there: the file is made
    Replace,  // a plain file is there, and may be replaced
    Ask,      // a plain file is there, and the user must be asked first
    Refuse,   // nothing can be written there
  };
  Verdict verdict = Verdict::New;
  // The file that would be written: the path itself, or the file its
  // symbolic links lead to.
  std::string target;
  // For Ask and Refuse, why, as the rest of "cannot write PATH: ": "it is
  // read-only (mode 0444)", "it has 2 hard links: its other names would keep
  // the old text", "it is a folder".
  std::string reason;
};

// What writing path would do, looked at now; a save decides again as it
// writes.
ReplaceCheck CheckReplace(const std::string& path);

// The question to put to the user before replacing the file at path that
// check (CheckReplace(path)) says to ask about, for saving `what` there:
// "Saving the site in /home/dish/defaults.txt: it is read-only (mode 0444).
// Replace it all the same?"
std::string ReplaceQuestion(const std::string& path, const ReplaceCheck& check,
                            std::string_view what);

// Writes data to path. Returns an empty text on success, otherwise what went
// wrong, naming the file and the reason: "cannot write /x/track.csv: it
// already exists, and it is not overwritten", "cannot write defaults.txt: it
// is read-only (mode 0444), and it is not replaced without asking". On
// failure the file at path is as it was, and no temporary file is left
// behind.
std::string WriteFileAtomically(const std::string& path, std::string_view data,
                                Overwrite overwrite);

// A file untouched this long may be a dead save's temporary file.
inline constexpr int kStaleTemporaryS = 60;

}  // namespace skarvel
