// The text file writer: the platform's file replacer, with the text file
// seams for tests.
#include "qw/platform/file_replace.h"
#include "qw/qwstrings/textfile.h"
#include "textfile_native.h"

namespace qw {

struct TTextFileWriter::State {
  TFileReplacer out;
};

TTextFileWriter::TTextFileWriter() : state_(std::make_unique<State>()) {}
TTextFileWriter::~TTextFileWriter() = default;

bool TTextFileWriter::Open(const String& name) {
  Abort();
  std::string path;
  return textfile::NativePath(name, path) && OpenNative(path);
}

bool TTextFileWriter::OpenNative(const std::string& path) { return state_->out.Open(path, &TextFileTestHooks()); }
bool TTextFileWriter::Write(const void* data, size_t n) { return state_->out.Write(data, n); }
bool TTextFileWriter::Commit() { return state_->out.Commit(); }
void TTextFileWriter::Abort() { state_->out.Abort(); }
bool TTextFileWriter::IsOpen() const { return state_->out.IsOpen(); }

}  // namespace qw
