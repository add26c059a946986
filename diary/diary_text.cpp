#include "diary/diary_text.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "diary/block_read.h"
#include "notes/file_io.h"

namespace diary {

namespace {

std::string Reason(const std::string& what, int error) {
  return what + ": " + std::strerror(error);
}

// A missing data directory, or a plain file in its place, holds no days either.
bool IsMissing(int error) {
  return error == ENOENT || error == ENOTDIR;
}

std::string DirectoryOf(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}

std::string_view TextUpToZero(const char* text) {
  return std::string_view(text, strnlen(text, kLongestDiaryText));
}

}  // namespace

DiaryLoad LoadDiaryText(const std::string& path, DiaryTextBuffer& buffer) {
  std::memset(buffer.text, 0, sizeof buffer.text);
  DiaryLoad load;
  std::FILE* file = std::fopen(path.c_str(), "rb");
  if (file == nullptr) {
    if (!IsMissing(errno)) {
      load.status = DiaryReadStatus::Failed;
      load.error = Reason("cannot open " + path, errno);
    }
    return load;
  }
  // One read of at most a text's length; a byte past it means the file is longer.
  const int64_t stored =
      static_cast<int64_t>(std::fread(buffer.text, 1, kLongestDiaryText, file));
  int64_t size = stored;
  if (stored == kLongestDiaryText && std::getc(file) != EOF) {
    // More than a text can hold; the rest is left unread, only counted.
    struct stat info {};
    size = ::fstat(fileno(file), &info) == 0 && info.st_size > stored ? info.st_size : stored + 1;
  }
  const bool failed = std::ferror(file) != 0;
  const int saved = errno;
  std::fclose(file);
  if (failed) {
    std::memset(buffer.text, 0, sizeof buffer.text);
    load.status = DiaryReadStatus::Failed;
    load.error = Reason("cannot read " + path, saved);
    return load;
  }
  load.status = DiaryReadStatus::Read;
  load.fileSize = size;
  load.length = static_cast<int32_t>(strnlen(buffer.text, static_cast<size_t>(stored)));
  load.shortened = size > kLongestDiaryText || load.length < stored;
  return load;
}

DiaryLoad LoadDiaryText(const std::string& path, DiaryTextBlock& block) {
  block.text[0] = '\0';
  DiaryLoad load;
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    if (!IsMissing(errno)) {
      load.status = DiaryReadStatus::Failed;
      load.error = Reason("cannot open " + path, errno);
    }
    return load;
  }
  BlockFacts facts;
  const bool ok = ReadDiaryBlock(fd, block, facts);
  const int saved = errno;
  ::close(fd);
  if (!ok) {
    block.text[0] = '\0';
    load.status = DiaryReadStatus::Failed;
    load.error = Reason("cannot read " + path, saved);
    return load;
  }
  load.status = DiaryReadStatus::Read;
  load.fileSize = facts.fileSize;
  load.length = facts.length;
  load.shortened = facts.shortened;
  return load;
}

std::string_view DiaryText(const DiaryTextBuffer& buffer) {
  return TextUpToZero(buffer.text);
}

std::string_view DiaryText(const DiaryTextBlock& block) {
  return TextUpToZero(block.text);
}

DiarySave SaveDiaryText(const std::string& path, std::string_view text) {
  DiarySave result;
  result.fileName = path;
  if (text.size() > static_cast<std::size_t>(kLongestDiaryText)) {
    result.ok = false;
    result.error = "cannot save " + path + ": the text has " + std::to_string(text.size()) +
                   " bytes, more than the " + std::to_string(kLongestDiaryText) +
                   " a day holds; the file is left as it is";
    return result;
  }
  if (text.find('\0') != std::string_view::npos) {
    result.ok = false;
    result.error =
        "cannot save " + path + ": the text holds a zero byte; the file is left as it is";
    return result;
  }
  if (text.empty()) {
    // A day without text has no file.
    result.ok = notes::RemoveFile(path, result.error);
    return result;
  }
  std::string why;
  if (!notes::EnsureDirectory(DirectoryOf(path), why)) {
    result.ok = false;
    result.error = "cannot save " + path + ": " + why;
    return result;
  }
  result.ok = notes::WriteFileAtomically(path, text, result.error);
  return result;
}

DiarySave SaveDiaryText(const std::string& path, const DiaryTextBuffer& buffer) {
  return SaveDiaryText(path, DiaryText(buffer));
}

}  // namespace diary
