/*
 * Decides whether the window's text may be written over the file of the day shown, and words the
 * messages around that. KeepShownDay records what a read found; DecideSave later weighs those
 * facts against the text and the file's current stamp. It runs Check for one SaveCheck after
 * another and returns the first refusal or question, and after a Yes the caller comes back with
 * the resume value. A successful save must be followed by MarkSaved, or the next decision would
 * rest on outdated facts.
 */
#include "diary/shown_day.h"

#include <cstring>

#include "diary/search_options.h"

namespace diary {

namespace {

constexpr const char* kDiaryCaption = "Diary Entry";

std::string Bytes(int64_t count) {
  return std::to_string(count) + (count == 1 ? " byte" : " bytes");
}

int64_t Size(std::string_view text) {
  return static_cast<int64_t>(text.size());
}

SaveDecision Refuse(std::string text) {
  return SaveDecision{SaveVerdict::Refuse,
                      Notice{kDiaryCaption, std::move(text), NoticeIcon::Exclamation},
                      SaveCheck::Done};
}

// resume is only provisional here; DecideSave sets it, since it knows which check asked.
SaveDecision Ask(std::string text) {
  return SaveDecision{SaveVerdict::Ask,
                      Notice{kDiaryCaption, std::move(text), NoticeIcon::Question},
                      SaveCheck::Done};
}

// One check: the decision it makes, or nothing to let the save go on.
std::optional<SaveDecision> Check(SaveCheck check, const ShownDay& shown, std::string_view text,
                                  const storage::FileStamp& now) {
  switch (check) {
    case SaveCheck::Unreadable:
      if (!shown.unreadable) return std::nullopt;
      return Refuse(shown.file +
                    " could not be read, so it is not saved over. Its text stays as it is on "
                    "the disk.");
    case SaveCheck::TooLong:
      if (text.size() <= static_cast<std::size_t>(kLongestDiaryText)) return std::nullopt;
      return Refuse("The text has " + Bytes(Size(text)) + "; a day holds at most " +
                    std::to_string(kLongestDiaryText) + ". Shorten it before saving.");
    case SaveCheck::ChangedOnDisk:
      // A day without a file keeps a missing file's stamp, so a file that has appeared since also
      // differs and is reported as changed.
      if (now == shown.stamp) return std::nullopt;
      return Ask(shown.file +
                 (now.exists ? " was changed by another program since the window showed it."
                             : " was removed by another program since the window showed it.") +
                 " Saving replaces it with the text shown here, and what the other program "
                 "wrote is lost.\n\nSave anyway?");
    case SaveCheck::Shortened: {
      if (!shown.shortened) return std::nullopt;
      // Signed, because the text may have grown past the file. With a 500-byte file cut to 200
      // bytes, lost is 300; once the user has typed on to 520 bytes it is -20, and the message
      // leaves the loss out.
      const int64_t lost = shown.fileSize - Size(text);
      return Ask(shown.file + " holds " + Bytes(shown.fileSize) +
                 ", more than the window shows. Saving replaces the whole file with the " +
                 Bytes(Size(text)) + " shown here" +
                 (lost > 0 ? ", and " + Bytes(lost) + " of it would be lost." : ".") +
                 "\n\nSave anyway?");
    }
    case SaveCheck::Done:
      break;
  }
  return std::nullopt;
}

}  // namespace

ShownDay KeepShownDay(const std::string& fileName, const DiaryLoad& load, std::string_view text,
                      DiaryTextBuffer& buffer) {
  ShownDay shown;
  shown.file = fileName;
  // The status decides which flag can be set from the load: a failed read counts as unreadable,
  // not as shortened, and a missing file sets neither.
  shown.shortened = load.status == DiaryReadStatus::Read && load.shortened;
  shown.unreadable = load.status == DiaryReadStatus::Failed;
  shown.fileSize = load.fileSize;
  shown.stamp = load.stamp;
  if (!CopyDiaryText(text, buffer)) shown.shortened = true;
  return shown;
}

// Taking the stamp of the save keeps the program's own write from being asked about as another
// program's change at the next OK.
void MarkSaved(ShownDay& shown, std::string_view text, const DiarySave& saved) {
  shown.shortened = false;
  shown.unreadable = false;
  shown.fileSize = Size(text);
  shown.stamp = saved.stamp;
}

std::optional<Notice> ShownDayNotice(const std::string& fileName, const DiaryLoad& load) {
  if (load.status == DiaryReadStatus::Failed) {
    return Notice{kReadFailureCaption,
                  load.error +
                      "\n\nThe window shows an empty text for this day, and OK will not save "
                      "over its file.",
                  NoticeIcon::Stop};
  }
  // The reason given is worked out from the size: a file no longer than kLongestDiaryText cannot
  // have been cut for its length, so a zero byte must have ended the text.
  if (load.status == DiaryReadStatus::Read && load.shortened) {
    return Notice{
        kDiaryCaption,
        fileName + " holds " + Bytes(load.fileSize) + ", of which the window " +
            "shows the first " + Bytes(load.length) +
            (load.fileSize <= kLongestDiaryText
                 ? " (the text stops at a zero byte)."
                 : " (a day holds at most " + std::to_string(kLongestDiaryText) + " bytes)."),
        NoticeIcon::Exclamation};
  }
  return std::nullopt;
}

SaveDecision DecideSave(const ShownDay& shown, std::string_view text, const storage::FileStamp& now,
                        SaveCheck from) {
  // The order of the SaveCheck values is the order of the checks, so both refusals come before any
  // question and nobody answers Yes only to be refused. A Yes to ChangedOnDisk resumes at
  // Shortened, which may ask again; a Yes there resumes at Done, where the loop does not run and
  // the default decision, Save, is returned.
  for (int check = static_cast<int>(from); check < static_cast<int>(SaveCheck::Done); ++check) {
    std::optional<SaveDecision> decision = Check(static_cast<SaveCheck>(check), shown, text, now);
    if (decision) {
      // After a Yes the checks go on from the next one, not from the start.
      if (decision->verdict == SaveVerdict::Ask)
        decision->resume = static_cast<SaveCheck>(check + 1);
      return *decision;
    }
  }
  return SaveDecision{};
}

Notice SaveFailedNotice(const DiarySave& saved) {
  return Notice{kDiaryCaption,
                "The diary could not be saved to " + saved.fileName + ":\n" + saved.error,
                NoticeIcon::Exclamation};
}

bool CopyDiaryText(std::string_view text, DiaryTextBuffer& buffer) {
  // The buffer must have room for kLongestDiaryText bytes and the zero after them.
  const bool fits = text.size() <= static_cast<std::size_t>(kLongestDiaryText);
  // An empty view may have a null data pointer, which memmove must not be given even for zero
  // bytes; hence the size test below.
  const std::size_t size = fits ? text.size() : static_cast<std::size_t>(kLongestDiaryText);
  // memmove: the text may be the buffer's own, as for the opening day.
  if (size > 0) std::memmove(buffer.text, text.data(), size);
  buffer.text[size] = '\0';
  return fits;
}

}  // namespace diary
