#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "diary/diary_text.h"
#include "storage/file_stamp.h"

namespace diary {

// What the diary window knows of the day it shows: the file OK saves into
// and what reading it found. OK decides from these facts alone.
struct ShownDay {
  std::string file;  // the file OK saves into
  // The file holds more than the text (too long, or a zero byte): OK asks
  // before writing the shorter text over it.
  bool shortened = false;
  // The file is there but could not be read: OK never writes over it.
  bool unreadable = false;
  int64_t fileSize = 0;  // bytes in the file when it was read
  // The file as read (a missing file's stamp for a day without one): another
  // program that changes it since is asked about before OK writes over it.
  storage::FileStamp stamp;
};

// Keeps a day just read from fileName for OK: its facts, and its text in
// buffer, which an unedited OK writes back. text may lie in buffer itself. A
// text the buffer cannot hold whole counts as shortened, so OK asks first.
ShownDay KeepShownDay(const std::string& fileName, const DiaryLoad& load, std::string_view text,
                      DiaryTextBuffer& buffer);

// After a successful save the file holds exactly the text written.
void MarkSaved(ShownDay& shown, std::string_view text, const DiarySave& saved);

enum class NoticeIcon { Stop, Exclamation, Question };

// A message for the window to show as it is: caption, text and icon.
struct Notice {
  std::string caption;
  std::string text;
  NoticeIcon icon = NoticeIcon::Exclamation;
};

// What the window tells on showing a day just read from fileName: a file that
// could not be read, or one that holds more than the text. Nothing otherwise.
std::optional<Notice> ShownDayNotice(const std::string& fileName, const DiaryLoad& load);

// The checks OK makes before it saves, in the order they are made. Each one
// either lets the save go on to the next check, refuses it, or asks first.
enum class SaveCheck {
  Unreadable,  // the day could not be read: refused
  TooLong,     // the text is longer than a day holds: refused
  // The file changed on disk since it was shown (a sync tool, an editor, a
  // second machine): asked, so the other program's text is not silently lost.
  ChangedOnDisk,
  Shortened,  // the file holds more than the text: asked
  Done,       // every check passed
};

enum class SaveVerdict {
  Save,    // write the text
  Refuse,  // tell notice and keep the window open
  Ask,     // ask notice (Yes/No); on Yes, decide again from resume
};

struct SaveDecision {
  SaveVerdict verdict = SaveVerdict::Save;
  Notice notice;                       // Refuse and Ask: what to show
  SaveCheck resume = SaveCheck::Done;  // Ask: the check after the one that asks
};

// Whether OK may write text over the shown day, making the checks from
// `from` on (the first time from the first; after a Yes from decision.resume).
// now is the stamp of the day's file as it is at OK.
SaveDecision DecideSave(const ShownDay& shown, std::string_view text, const storage::FileStamp& now,
                        SaveCheck from = SaveCheck::Unreadable);

// What the window tells when the save itself failed; the text stays shown.
Notice SaveFailedNotice(const DiarySave& saved);

// Copies text into buffer, zero-terminated; text may lie in buffer itself.
// A text longer than kLongestDiaryText is cut there and false is returned,
// so the buffer never runs over and the caller learns the day was cut.
bool CopyDiaryText(std::string_view text, DiaryTextBuffer& buffer);

}  // namespace diary
