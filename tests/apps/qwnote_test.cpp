// SPDX-License-Identifier: MIT
// qwnote --headless run as a program on small scripts.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "qw/platform/headless.h"

namespace {

// Runs the qwnote program as a child process on small scripts and checks its exit status, standard
// output and standard error. A fixture gives each test its own temporary directory; Run writes the
// script there, starts the program through the shell and hands back what it left in a RunResult.
// Status 0 means the script ran through, 1 that a well-formed command or a load failed, 2 that a
// script line or option was refused. Each Run starts a new process and overwrites the script and
// error files of the one before, so runs within a test share nothing but the files in the
// directory.
struct RunResult {
  // Stays -1 when the shell cannot be started or does not exit normally, which no test takes for
  // one of the program's own statuses.
  int exit_code = -1;
  std::string out, err;
};

// Tests hold no state outside their directory, so they can run in any order or side by side.
class QwnoteTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // An array and not a pointer to a literal, because mkdtemp writes the final name over the X's
    // in place.
    char tmpl[] = "/tmp/qwnote_testXXXXXX";
    // A fatal failure here keeps the test body from running, so no test works with an empty dir_.
    ASSERT_NE(mkdtemp(tmpl), nullptr);
    dir_ = tmpl;
  }
  // Removes the whole tree, files made read-only included, since deleting a file depends on the
  // directory's permissions and not on the file's.
  void TearDown() override { std::system(("rm -rf '" + dir_ + "'").c_str()); }

  // Replaces a file of the same name, which the loops rely on to start each round from fresh
  // bytes. The stream is a temporary that closes at the end of its statement, so the content is
  // written before the path is returned. Zero bytes survive, as the string's length counts and not
  // a terminator.
  std::string Write(const std::string& name, const std::string& content) {
    std::string path = dir_ + "/" + name;
    std::ofstream(path, std::ios::binary) << content;
    return path;
  }
  // Binary mode keeps line ends and undecodable bytes as they are. A file that cannot be opened
  // reads as an empty string, so a test that cares whether a file exists asks access instead.
  std::string Read(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
  // Runs qwnote --headless with `args` and the script `script`.
  // `prefix` goes before the command in the shell: setpriv to run it as
  // another user, ulimit to bound its memory.
  RunResult Run(const std::string& args, const std::string& script, const std::string& prefix = "") {
    // The fixed name is what the expected messages build on: an error in the third line is looked
    // for as "script.txt:3:".
    std::string s = Write("script.txt", script);
    // popen carries one stream only, so standard error goes to a file and is read back afterwards.
    std::string errPath = dir_ + "/stderr";
    // args goes in unquoted so that it can hold several options; callers put their own single
    // quotes around file names. A prefix that is a shell command of its own, such as ulimit, has
    // to bring its semicolon, while setpriv takes the rest of the line as its arguments. The shell
    // opens the error file before setpriv changes the user, so that user needs no right to write
    // it.
    std::string cmd = prefix + std::string(" '") + QW_QWNOTE_PATH + "' --headless --script '" + s + "' " + args +
                      " 2>'" + errPath + "'";
    RunResult r;
    FILE* p = popen(cmd.c_str(), "r");
    if (!p) return r;
    // The pipe is read to its end before pclose, so a child with much output is not left blocked
    // or cut off. Appending by count keeps zero bytes.
    char buf[4096];
    size_t n;
    while ((n = fread(buf, 1, sizeof buf, p)) > 0) r.out.append(buf, n);
    // Waits for the child to end, so the error file read below is complete.
    int status = pclose(p);
    // WEXITSTATUS means something only after a normal exit; an end by a signal is reported as -1.
    r.exit_code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    r.err = Read(errPath);
    return r;
  }

  // Path of the test's own directory, without a trailing slash. Its letters need no quoting in a
  // script, which is why some tests pass paths bare.
  std::string dir_;
};

// The escapes have two levels: "\\t" in the C++ literal reaches the script as \t, which qwnote
// turns into a tab, while a plain "\n" ends the script line. The caret asked for at column 9 ends
// at 4, because the first row holds four characters: two kana, the tab and b.
TEST_F(QwnoteTest, PrintsMetricsRowsAndCaret) {
  RunResult r = Run("--size 400x300",
                    "# a comment, then a blank line\n"
                    "\n"
                    "print metrics\n"
                    "set WordWrap false\n"
                    "text あい\\tb\\r\\nxy\n"
                    "caret 9 0\n"
                    "print caret\n"
                    "print rows\n"
                    "set Column 40\n"
                    "print Column\n"
                    "print view\n"
                    "print text\n");
  // Fatal, since comparing the output of a script that stopped early would only add noise; the
  // program's own message is shown instead.
  ASSERT_EQ(r.exit_code, 0) << r.err;
  // Client 400 x 300: 390 x 296 of text area, 18-pixel rows.
  EXPECT_EQ(r.out,
            "metrics 8 16 18 16 390 296\n"
            "caret 4 0\n"
            "rows 2\n"
            "あい\\tb\\r\\n\n"
            "xy\\0\n"
            "Column 40\n"
            "view 0 0\n"
            "text あい\\tb\\r\\nxy\n");
}

TEST_F(QwnoteTest, BadLinesStopTheScriptNamingTheLine) {
  struct Case {
    const char* script;
    const char* message;
  };
  const Case cases[] = {
      {"print caret\n\nfrobnicate 1\nprint caret\n", "script.txt:3: unknown command: frobnicate"},
      {"set Column forty\n", "script.txt:1: bad value for Column: forty"},
      {"set NoSuchThing 1\n", "script.txt:1: unknown property: NoSuchThing"},
      {"set CaretX 3\n", "script.txt:1: read-only property: CaretX"},
      {"caret 1\n", "script.txt:1: usage: caret X Y"},
      {"caret 1 2 sideways\n", "script.txt:1: unknown caret mode: sideways"},
      {"save out.txt KLINGON\n", "script.txt:1: unknown character code: KLINGON"},
      {"set TabCount 300\n", "script.txt:1: bad value for TabCount: 300"},
      {"resize 16385 10\n", "script.txt:1: resize 16385 10: at most 16384 pixels each way"},
      {"resize 2147483647 2147483647\n", "at most 16384 pixels each way"},
  };
  // The message is looked for as a part of standard error, because the script's name comes with
  // its directory in front.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.script);
    RunResult r = Run("", c.script);
    EXPECT_EQ(r.exit_code, 2);
    EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
    EXPECT_EQ(r.out.find("caret 0 0\ncaret"), std::string::npos);  // nothing after the bad line
  }
}

// One side a single pixel too large, the other side too large, then both at the largest int. The
// limit itself, 16384, is accepted both as a starting size and by resize.
TEST_F(QwnoteTest, SizesPastTheWindowLimitAreRefused) {
  for (const char* size : {"16385x100", "100x100000", "2147483647x2147483647"}) {
    SCOPED_TRACE(size);
    RunResult r = Run(std::string("--size ") + size, "print metrics\n");
    EXPECT_EQ(r.exit_code, 2);
    EXPECT_NE(r.err.find("--size needs WxH of 1 to 16384 pixels each"), std::string::npos) << r.err;
  }
  RunResult r = Run("--size 16384x8", "resize 16384 16\nprint metrics\n");
  EXPECT_EQ(r.exit_code, 0) << r.err;
  // The window holding the control (its client plus the vertical bar)
  // shrinks with it.
  r = Run("--size 300x200", "print host\nresize 16384 16\nprint host\nresize 100 50\nprint host\n");
  // The bar adds 17 pixels: 300 gives a host of 317 and 100 gives 117. At 16384 the sum would be
  // 16401, so the host stays at the limit of 16384 and the bar does not push it past.
  EXPECT_EQ(r.out, "host 317 200\nhost 16384 16\nhost 117 50\n") << r.err;
}

// qwnote, unlike the bare control, selects the word of a double click.
// Integers at the ends of their range are pulled in where they enter:
// positions into the text (as EM_SETSEL does), pointer moves to what a
// pointer may reach, an alignment column to what a row may hold.
TEST_F(QwnoteTest, ExtremeIntegersArePulledInAtTheEdge) {
  // Each script runs after a line that sets the two-row text abc, def, so the far end of the text
  // is column 3 of row 1 and the largest ints become "3 1".
  struct Case {
    const char* script;
    // The output must begin with this. A full line with its newline fixes the whole result; a bare
    // word such as "caret" only asks that the command was reached and answered.
    const char* out;
    // Looked for in standard error. The align case expects a message and status 0 together: a
    // column out of range is reported without stopping the script.
    const char* err;
  } cases[] = {
      {"select -2147483648 -2147483648 2147483647 2147483647\nprint sel\nprint seltext\n",
       "sel 0 0 3 1 stream\nseltext abc\\r\\ndef\n", ""},
      {"select 1 0 99 5\nprint seltext\n", "seltext bc\\r\\ndef\n", ""},
      {"select 1 1 2147483647 2147483647 box\nprint seltext\n", "seltext ef\n", ""},
      {"replace-rows -2147483648 0 X\\n\nprint text\n", "text X\\r\\ndef\n", ""},
      {"replace-rows 1 -2147483648 X\\n\nprint text\n", "text abc\\r\\ndef\n", ""},
      {"pan 2147483647 -2147483648\npan -2147483648 2147483647\ntouchdrag 10 10 2147483647 10\nprint caret\n", "caret",
       ""},
      {"align 0 1 right 2147483647\nprint text\n", "text", "align: column 2147483647 is past what a row may hold"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.script);
    RunResult r = Run("", std::string("text abc\\ndef\n") + c.script);
    EXPECT_EQ(r.exit_code, 0) << r.err;
    EXPECT_EQ(r.out.substr(0, std::strlen(c.out)), c.out);
    EXPECT_NE(r.err.find(c.err), std::string::npos) << r.err;
    // A column of 2147483647 taken at its word would pad a row with about two thousand million
    // spaces. The bound on the output catches that even where only its first word is compared.
    EXPECT_LT(r.out.size(), 10000u) << "nothing padded past a row";
  }
}

// The text starts 10 pixels from the left and a half-width cell is 8 wide, so x 60 is (60 - 10) /
// 8 = 6.25, the cell of column 6: the last letter of "two", which covers columns 4 to 6.
TEST_F(QwnoteTest, ADoubleClickSelectsTheWord) {
  RunResult r = Run("'" + Write("words.txt", "one two three") + "'", "focus\ndblclick 60 5\nprint seltext\n");
  EXPECT_EQ(r.out, "seltext two\n") << r.err;
}

// A failing command stops the script with its line and status 1; a text
// that is not its whole file is not saved over that file unless forced.
TEST_F(QwnoteTest, FailedOpenAndPartialSavesStop) {
  RunResult r = Run("", "open '" + dir_ + "/missing.txt'\nprint caret\n");
  EXPECT_EQ(r.exit_code, 1);
  EXPECT_NE(r.err.find("script.txt:1: cannot read"), std::string::npos) << r.err;
  EXPECT_EQ(r.out, "");

  struct Case {
    const char* name;
    // A std::string and not a char pointer, because two of the cases hold zero bytes. Their
    // literals are given with an explicit length, 7 and 5, or they would end at the first zero.
    std::string bytes;
    const char* code;
  } const cases[] = {
      {"binary", std::string("\x00\x01\x02\x03\x00\x05\x06", 7), ""},
      {"cut at a zero byte", std::string("ab\0cd", 5), "UTF-8"},
      {"undecodable bytes", "a\xff\xfe b", "UTF-8"},
  };
  // Three runs a case: a plain save over the opened file, one that names code and line end but no
  // force, then a save elsewhere followed by a forced one. Only the last may change the file.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Written anew each round, since the forced save at the end of the round before has changed
    // the file.
    const std::string f = Write("doc", c.bytes);
    const std::string open = "open " + f + " " + c.code + "\n";
    r = Run("", open + "save " + f + "\nprint caret\n");
    EXPECT_EQ(r.exit_code, 1);
    EXPECT_NE(r.err.find("script.txt:2: not saving over"), std::string::npos) << r.err;
    EXPECT_EQ(r.out, "");
    // Naming a code and a line end does not count as consent to overwrite; only the word force
    // does.
    r = Run("", open + "save " + f + " UTF-8 LF\n");
    EXPECT_EQ(r.exit_code, 1);
    // Not only the status counts: the refused save must leave the bytes on disk untouched.
    EXPECT_EQ(Read(f), c.bytes);
    // Another file, or this one when forced.
    r = Run("", open + "save " + dir_ + "/other\nsave " + f + " UTF-8 LF force\n");
    EXPECT_EQ(r.exit_code, 0) << r.err;
    // Asks only that the forced save really wrote. What it writes differs from case to case and is
    // not fixed here.
    EXPECT_NE(Read(f), c.bytes);
  }
  // A whole text saves over its file as always.
  const std::string f = Write("whole", "abc\n");
  r = Run("", "open " + f + "\ntext xyz\nsave " + f + "\n");
  EXPECT_EQ(r.exit_code, 0) << r.err;
  // The text command replaced everything, the final newline included, so the file holds three
  // bytes.
  EXPECT_EQ(Read(f), "xyz");
}

// A save into a code that cannot hold a character stops with the line and
// column of the first one, writing nothing, unless forced.
TEST_F(QwnoteTest, SavesThatWouldLoseCharactersStop) {
  // Named but not created, so that the refused save can be shown to leave no file behind.
  const std::string y = dir_ + "/y.txt";
  RunResult r = Run("", "text ab\\n𠮷野家😀\nsave " + y + " SJIS\nprint caret\n");
  EXPECT_EQ(r.exit_code, 1);
  EXPECT_NE(r.err.find("script.txt:2: not saving " + y +
                       ": 2 characters cannot be written in SJIS, the first at line 2, "
                       "column 1 (U+20BB7)"),
            std::string::npos)
      << r.err;
  EXPECT_EQ(r.out, "");
  // Not even an empty file may appear, so the check for lost characters has to come before the
  // file is opened for writing.
  EXPECT_EQ(access(y.c_str(), F_OK), -1);
  r = Run("", "text 𠮷野家😀\nsave " + y + " SJIS force\n");
  EXPECT_EQ(r.exit_code, 0) << r.err;
  // One question mark for each lost character, although both lie past U+FFFF and take two UTF-16
  // units; a conversion unit by unit would give two marks each. Between them are the two kanji,
  // two bytes each.
  EXPECT_EQ(Read(y), "?\x96\xec\x89\xc6?");
  // The text's own code, when none is named: a Shift_JIS file with an
  // emoji typed into it.
  const std::string f = Write("sjis.txt", "\x93\xfa\x96\x7b\n");
  // The caret command counts from 0 and the message from 1: the emoji written at column 2, behind
  // the file's two characters, is reported at column 3. The save names no code, so the one the
  // file was read with decides.
  r = Run("'" + f + "'", "caret 2 0\nwrite 😀\nsave " + f + "\n");
  EXPECT_EQ(r.exit_code, 1);
  EXPECT_NE(r.err.find("the first at line 1, column 3 (U+1F600)"), std::string::npos) << r.err;
  EXPECT_EQ(Read(f), "\x93\xfa\x96\x7b\n");
  // Codes that hold it save at once.
  r = Run("", "text 𠮷\nsave " + y + " UTF-8\nsave " + y + "16 UTF-16LE\n");
  EXPECT_EQ(r.exit_code, 0) << r.err;
  EXPECT_EQ(Read(y), "\xf0\xa0\xae\xb7");
}

// The scroll bar's thumb dragged on a text of a million rows: the view
// lands on the row the thumb stands for; the arrow and the held trough
// scroll a row and pages.
TEST_F(QwnoteTest, TheThumbDraggedOverAMillionRowsLandsOnItsRow) {
  // A million lines that each end in a break make 1000001 rows, the last one empty. That count
  // returns in the arithmetic below.
  std::string text;
  for (int i = 0; i < 1000000; ++i) text += "row " + std::to_string(i) + "\n";
  const std::string f = Write("million.txt", text);
  RunResult r = Run("'" + f + "'",
                    "print bar vert\nbar vert drag 300\nprint view\nprint bar vert\n"
                    "bar vert down\nprint view\nbar vert pagedown 300\nprint view\nprint metrics\n");
  ASSERT_EQ(r.exit_code, 0) << r.err;
  int x, y, w, h, arrow, thumb_at, thumb, pos, top, top2, top3, left, rows;
  // The fields marked %* are skipped and not counted, so 14 is the number of values stored. The
  // literal text must match as well, so a changed layout or a first position other than 0 gives a
  // lower count. thumb_at is stored twice and keeps the value from after the drag; rows is the
  // fourth metrics number, the rows of a page.
  ASSERT_EQ(
      std::sscanf(r.out.c_str(),
                  "bar vert %d %d %d %d arrow %d thumb %d %d pos 0\nview %d %d\nbar vert %*d %*d %*d %*d arrow %*d "
                  "thumb %d %*d pos %d\nview %d %*d\nview %d %*d\nmetrics %*d %*d %*d %d",
                  &x, &y, &w, &h, &arrow, &thumb_at, &thumb, &top, &left, &thumb_at, &pos, &top2, &top3, &rows),
      14)
      << r.out;
  EXPECT_EQ(thumb_at, 300);  // the thumb stays where it was put
  // The thumb travels over the bar's height less both arrows and its own length. Its offset within
  // that path is the drag position less the upper arrow.
  const double share = double(300 - arrow) / double(h - 2 * arrow - thumb);
  // The last possible top row leaves one page below it, so a share of 1 means 1000001 - rows. With
  // 30 rows to a bar position the range would be about 33333, more than 32767; with 31 it is about
  // 32258 and fits. The tolerance below is therefore one such step, 30.5 rows, plus one for
  // rounding.
  const double want = share * (1000001 - rows);
  // A bar position stands for as many rows as it takes to keep the range
  // within 15 bits: 31 here.
  EXPECT_NEAR(top, want, 1000001.0 / 32767 + 1) << r.out;
  // Exact, unlike the drag: the arrow moves from the row shown and not from the coarser bar
  // position.
  EXPECT_EQ(top2, top + 1);
  EXPECT_EQ(top3, top2 + 3 * rows);  // the press and repeats at 250 and 300 ms, a page each
}

// A FILE that does not load stops qwnote with status 1 before its script
// runs (a save there would put another text over it) and before --stats.
TEST_F(QwnoteTest, AFileThatDoesNotLoadStopsBeforeTheScript) {
  const std::string folder = dir_ + "/folder";
  ASSERT_EQ(::mkdir(folder.c_str(), 0755), 0);
  // Over the 4 GiB ceiling without the disk space: a sparse file.
  const std::string huge = dir_ + "/huge.txt";
  // One byte more than 4 GiB. The shift is done in int64_t because 1 << 32 does not fit an int.
  ASSERT_EQ(::truncate(Write("huge.txt", "").c_str(), (int64_t(1) << 32) + 1), 0);
  struct Case {
    std::string file;
    const char* reason;
  } const cases[] = {
      {dir_ + "/missing.txt", ": no such file"},
      {folder, ": it is a folder"},
      {huge, ": too large (more than 4 GiB)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    for (const char* stats : {"", "--stats "}) {
      // Had the script run, it would have printed the code and created the file "saved". Empty
      // output and the missing file together show that it did not start.
      RunResult r = Run(std::string(stats) + "'" + c.file + "'", "print code\nsave '" + dir_ + "/saved'\n");
      EXPECT_EQ(r.exit_code, 1);
      // Compared whole, so there is just this one line, and it starts with the program's name
      // because no script line is to blame.
      EXPECT_EQ(r.err, "qwnote: cannot read " + c.file + c.reason + "\n");
      EXPECT_EQ(r.out, "");
      EXPECT_NE(::access((dir_ + "/saved").c_str(), F_OK), 0);
    }
  }
  // A file the user may not read but may write; root reads anything, so
  // root runs this as nobody.
  const std::string secret = Write("secret", "mine\n");
  std::string as;
  // File permissions do not hold root back, so the check means something only under another user.
  if (::geteuid() == 0) {
    // The skip returns from the test here; the cases above have already been checked and their
    // failures still count.
    if (std::system("command -v setpriv >/dev/null") != 0) GTEST_SKIP() << "root without setpriv";
    as = "setpriv --reuid=65534 --regid=65534 --clear-groups";
    // mkdtemp makes the directory with access for its owner only, so the other user could not even
    // reach the files in it.
    ASSERT_EQ(::chmod(dir_.c_str(), 0777), 0);
    // That user must own the file for the owner bits of the mode set next to apply to it.
    ASSERT_EQ(::chown(secret.c_str(), 65534, 65534), 0);
  }
  // Write permission without read: the load fails, yet a save would succeed and destroy the
  // content. This is the case where running the script after a failed load would lose data.
  ASSERT_EQ(::chmod(secret.c_str(), 0200), 0);
  RunResult r = Run("'" + secret + "'", "save '" + secret + "'\n", as);
  EXPECT_EQ(r.exit_code, 1);
  EXPECT_EQ(r.err, "qwnote: cannot read " + secret + ": permission denied\n");
  ::chmod(secret.c_str(), 0600);
  // Readable again by now; the content shows that the script's save did not happen.
  EXPECT_EQ(Read(secret), "mine\n");
}

// Memory that runs out while a file loads is said as such (not taken for
// binary data), with status 1. The sanitizers reserve more address space
// than the bound leaves, so this runs without them only.
TEST_F(QwnoteTest, OutOfMemoryWhileLoadingSaysSo) {
#if defined(__SANITIZE_ADDRESS__)
  GTEST_SKIP() << "an address-space bound does not work under AddressSanitizer";
#else
  const std::string big = Write("big.txt", "");
  // 1 GiB, well under the 4 GiB ceiling, so the size check lets it pass and only the memory can
  // fail.
  ASSERT_EQ(::truncate(big.c_str(), int64_t(1) << 30), 0);  // sparse: no disk used
  // ulimit counts in KiB, so 400000 is about 390 MiB, less than the file alone. The limit is set
  // in the shell that then starts qwnote, which inherits it; the test process keeps its own.
  RunResult r = Run("--stats '" + big + "'", "print code\n", "ulimit -v 400000;");
  EXPECT_EQ(r.exit_code, 1);
  EXPECT_EQ(r.err, "qwnote: cannot read " + big + ": not enough memory\n");
  EXPECT_EQ(r.out, "");
#endif
}

TEST_F(QwnoteTest, AFailedOpenSaysWhy) {
  RunResult r = Run("'" + Write("doc.txt", "first\n") + "'", "open " + dir_ + "\nprint text\n");
  EXPECT_EQ(r.exit_code, 1);
  // An open from a script names the script's full path and line, while the same failure for a file
  // on the command line starts with "qwnote:". The reason after the name is worded alike in both.
  EXPECT_EQ(r.err, dir_ + "/script.txt:1: cannot read " + dir_ + ": it is a folder\n");
  EXPECT_EQ(r.out, "");
}

// A file nobody may write is kept, also for root, unless the save is forced.
TEST_F(QwnoteTest, AReadOnlyFileIsSavedOnlyWhenForced) {
  const std::string f = Write("ro", "old");
  ASSERT_EQ(::chmod(f.c_str(), 0444), 0);
  RunResult r = Run("", "text new\nsave " + f + "\n");
  EXPECT_EQ(r.exit_code, 1);
  EXPECT_NE(r.err.find("cannot save " + f + ": it is read-only; 'save FILE force'"), std::string::npos) << r.err;
  EXPECT_EQ(Read(f), "old");
  // For other users the system itself refuses the write, forced or not. The skip comes after the
  // half that holds for them has been checked.
  if (::geteuid() != 0) GTEST_SKIP() << "only root may write a read-only file, forced";
  r = Run("", "text new\nsave " + f + " SJIS LF force\n");
  EXPECT_EQ(r.exit_code, 0) << r.err;
  EXPECT_EQ(Read(f), "new");
}

TEST_F(QwnoteTest, StatsOfALoadedFile) {
  RunResult r = Run("--stats '" + Write("two.txt", "a\nb") + "'", "print code\n");
  ASSERT_EQ(r.exit_code, 0) << r.err;
  // The script's output comes first and the statistics follow as one JSON object, so the text
  // before the first brace is what the script printed.
  EXPECT_EQ(r.out.substr(0, r.out.find('{')), "code SJIS LF\n");
  // Rows, lines, length, code and line end follow from the file and are checked with their values.
  // The times and the memory differ from run to run, so only their keys are looked for.
  for (const char* key : {"\"rows\":2,", "\"lines\":2,", "\"length\":4,", "\"code\":\"SJIS\"", "\"eol\":\"LF\"",
                          "\"load_ms\":", "\"wrap_ms\":", "\"peak_rss_kb\":"})
    EXPECT_NE(r.out.find(key), std::string::npos) << key << "\n" << r.out;
  EXPECT_EQ(r.out.back(), '\n');
  // The first newline after the opening brace must also be the last character of the output.
  EXPECT_EQ(r.out.find('\n', r.out.find('{')), r.out.size() - 1);  // one line
}

TEST_F(QwnoteTest, PixelsAndScreenshotOfTheWindow) {
  std::string shot = dir_ + "/shot.png";
  // The final pixel is outside on purpose: in a client 200 wide, x runs from 0 to 199. The run
  // ends with status 2, yet what was printed and the screenshot taken before it remain, as the
  // checks below need.
  RunResult r = Run("--size 200x100",
                    "set WordWrap false\n"
                    "text ab\\r\\nc\n"
                    "print pixel 0 0\n"
                    "print pixel 11 5\n"
                    "print pixel 30 11\n"
                    "screenshot " +
                        shot +
                        "\n"
                        "print pixel 200 0\n");
  EXPECT_EQ(r.exit_code, 2);
  // Background, the glyph of "a", the stem of the line-end arrow in the
  // mark colour $808000 (blue and green halves: #008080).
  EXPECT_EQ(r.out, "pixel 0 0 #FFFFFF\npixel 11 5 #000000\npixel 30 11 #008080\n");
  EXPECT_NE(r.err.find("script.txt:7: pixel 200 0 is outside the client area"), std::string::npos) << r.err;
  // The window as shown: the 200 x 100 client and the vertical bar.
  qw::PixelBuffer img;
  ASSERT_TRUE(qw::ReadPng(shot, img));
  // The picture takes in the 17 pixels of the vertical bar, which "print pixel" does not reach.
  EXPECT_EQ(img.Width(), 200 + 17);
  EXPECT_EQ(img.Height(), 100);
  EXPECT_EQ(qw::ColorOf(img.At(30, 11)), qw::TColor(0x808000));
  // x 205 lies in the bar, which covers 200 to 216, and y 50 halfway down it, clear of the arrows
  // at its ends.
  EXPECT_EQ(qw::ColorOf(img.At(205, 50)), qw::HeadlessWindows::kTrack);

  // The command is well formed and only the write fails, hence status 1 and not the 2 of a usage
  // error.
  RunResult bad = Run("", "screenshot " + dir_ + "/no/such/dir/x.png\n");
  EXPECT_EQ(bad.exit_code, 1);
  EXPECT_NE(bad.err.find("cannot write"), std::string::npos);
}

TEST_F(QwnoteTest, FocusMovesScrollsAndMessages) {
  std::string rows;
  // Joins 30 rows with breaks between them and none after the last, so the last row is number 29.
  for (int i = 0; i < 30; ++i) rows += (i ? "\\r\\n" : "") + std::string(i == 0 ? "abc def" : "row");
  // The caret has no pixel position without the focus, before "focus" and again after "blur". A
  // message packs a position with the column in the low word and the row in the high one: 0x10002
  // puts the caret at column 2 of row 1. The page down adds the 10 rows of a page and gives row
  // 11. The unknown scroll code comes last, so all the output before it can still be compared.
  RunResult r = Run("--size 400x200",
                    "set WordWrap false\n"
                    "text " +
                        rows +
                        "\n"
                        "print caretpix\n"
                        "focus\n"
                        "print caretpix\n"
                        "right word\n"
                        "right word select\n"
                        "print caret\n"
                        "send WM_QWEdit_GETCARETPOS 0 0\n"
                        "send WM_QWEdit_SETCARETPOS 0 0x10002\n"
                        "print caret\n"
                        "pagedown\n"
                        "print caret\n"
                        "vscroll THUMBTRACK 2\n"
                        "wheel -120\n"
                        "print view\n"
                        "print scrollbars\n"
                        "blur\n"
                        "print caretpix\n"
                        "bottom\n"
                        "print caret\n"
                        "vscroll SIDEWAYS\n");
  EXPECT_EQ(r.exit_code, 2);
  // 196 pixels of text area: 10 rows of 18, SCYofs 3, iVscrollMax 22.
  EXPECT_EQ(r.out,
            "caretpix none\n"
            "caretpix 10 4 shown\n"
            "caret 4 0\n"
            "result 4\n"
            "result 0\n"
            "caret 2 1\n"
            "caret 2 11\n"
            "vscroll -8\n"
            "view 4 0\n"
            "vbar shown 0 22 4 both\n"
            "hbar hidden 0 100 0 both\n"
            "caretpix none\n"
            "caret 3 29\n");
  EXPECT_NE(r.err.find("unknown scroll code: SIDEWAYS"), std::string::npos) << r.err;
}

// Follows one text through edits, undo and redo. The paste takes \n and \r alike as a row break
// and turns the zero character into U+FFFD, the bytes EF BF BD in the expected text.
TEST_F(QwnoteTest, EditsSelectsAndUndoes) {
  RunResult r = Run("",
                    "set WordWrap false\n"
                    "text ab\\ncd\n"
                    "caret 1 0\n"
                    "write X\n"
                    "select 0 0 1 1\n"
                    "print sel\n"
                    "print seltext\n"
                    "paste 1\\n2\\r3\\0\n"
                    "print text\n"
                    "print history\n"
                    "undo\n"
                    "print text\n"
                    "print history\n"
                    "select 1 0 2 1 box\n"
                    "print sel\n"
                    "print seltext\n"
                    "selectall\n"
                    "print sel\n"
                    "replace-range 0 0 -1 0 new\\n\n"
                    "replace-rows 1 1 last\n"
                    "print text\n"
                    "undo\n"
                    "undo\n"
                    "undo\n"
                    "print history\n"
                    "redo\n"
                    "print text\n");
  ASSERT_EQ(r.exit_code, 0) << r.err;
  // The history numbers are the steps left to undo, then those left to redo. The paste over a
  // selection takes the first from 1 to 3, and a single undo gives "1 2": removing the selection
  // and inserting the text are two steps that are undone together. In the same way three undos at
  // the end take back five steps.
  EXPECT_EQ(r.out,
            "sel 0 0 1 1 stream\n"
            "seltext aXb\\r\\nc\n"
            "text 1\\r\\n2\\r\\n3\xEF\xBF\xBD"
            "d\n"
            "history 3 0 true false false\n"
            "text aXb\\r\\ncd\n"
            "history 1 2 true true false\n"
            "sel 1 0 2 1 box\n"
            "seltext X\\r\\nd\\r\\n\n"
            "sel 0 0 2 1 stream\n"
            "text new\\r\\nlast\n"
            "history 0 5 false true false\n"
            "text aXb\\r\\ncd\n");
  // In turn: a coordinate missing, one that is not a number, a word too many, and no text at all.
  // Each must be refused as usage and not run with a guessed value.
  for (const char* bad : {"select 1 2 3\n", "replace-range 0 0 x 0 t\n", "undo now\n", "write\n"}) {
    RunResult b = Run("", bad);
    EXPECT_EQ(b.exit_code, 2) << bad;
  }
}

}  // namespace

namespace {

TEST_F(QwnoteTest, EditingCommands) {
  // The return copies the indent of its row, two spaces and a tab, and the tab key adds one more,
  // while the two spaces behind the caret move down with it. The trim names rows 0 to 9 of a text
  // with four, so a range past the end is accepted. Aligning "cd" right to column 6 puts 6 - 2 = 4
  // spaces before it.
  RunResult r = Run("",
                    "set WordWrap false\n"
                    "text ab cd\\r\\n  \\tx  \\r\\n\\ty\n"
                    "caret 1 0\n"
                    "delete\n"
                    "backspace\n"
                    "print text\n"
                    "worddel\n"
                    "print text\n"
                    "caret 4 1\n"
                    "set AutoIndent true\n"
                    "return\n"
                    "tab\n"
                    "print text\n"
                    "linedeltop\n"
                    "linedelend\n"
                    "escape\n"
                    "print text\n"
                    "trim 0 9 both\n"
                    "print text\n"
                    "align 0 0 right 6\n"
                    "tabtospc 0 9\n"
                    "print text\n"
                    "set ReadOnly true\n"
                    "caret 0 0\n"
                    "wordbak\n"
                    "delete\n"
                    "print text\n");
  ASSERT_EQ(r.exit_code, 0) << r.err;
  // The word "text" and one space come before the content, so "text  cd" stands for a text that
  // begins with one space. In the last line the delete has taken one of the four spaces; the
  // wordbak before it stood at the start of the text and had nothing to remove.
  EXPECT_EQ(r.out,
            "text  cd\\r\\n  \\tx  \\r\\n\\ty\n"
            "text cd\\r\\n  \\tx  \\r\\n\\ty\n"
            "text cd\\r\\n  \\tx\\r\\n  \\t\\t  \\r\\n\\ty\n"
            "text cd\\r\\n  \\tx\\r\\n\\r\\n\\ty\n"
            "text cd\\r\\nx\\r\\n\\r\\ny\n"
            "text     cd\\r\\nx\\r\\n\\r\\ny\n"
            // Called directly, the commands change a read-only text too.
            "text    cd\\r\\nx\\r\\n\\r\\ny\n");
}

TEST_F(QwnoteTest, EditingCommandUsage) {
  struct Case {
    const char* script;
    const char* message;
  } cases[] = {
      {"delete now\n", "usage: delete"},
      {"trim 0\n", "usage: trim I1 I2 left|right|both [wide|narrow]"},
      {"trim 0 1 middle\n", "trim: left, right or both, not middle"},
      {"trim 0 1 both thin\n", "trim: wide or narrow, not thin"},
      {"align 0 1 left\n", "usage: align I1 I2 left|center|right CLM"},
      {"align 0 1 up 5\n", "align: left, center or right, not up"},
      {"tabtospc x 1\n", "usage: tabtospc I1 I2"},
  };
  // A wrong number of arguments gets the usage line, a wrong word a message that names it; both
  // end with status 2.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.script);
    RunResult r = Run("", c.script);
    EXPECT_EQ(r.exit_code, 2);
    EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
  }
}

TEST_F(QwnoteTest, KeysTypingClipboardAndEditMessages) {
  // The selection from 1 to 0x10001 runs from column 1 of row 0 to column 1 of row 1: b, c, the
  // two characters of the break and d, which is the 5 that EM_GETSEL returns. Putting X in its
  // place leaves three characters. WM_GETTEXT with size 4 returns all three, as the size includes
  // the ending zero; EM_GETLINE fills its two places with text. After the undo the length is 3 + 2
  // + 2 = 7.
  RunResult r = Run("",
                    "type ab\\tc\n"  // the tab is a control character: not typed
                    "key RETURN\n"
                    "type d\xC3\xA9\n"
                    "key HOME shift\n"
                    "key C ctrl\n"
                    "clipboard print\n"
                    "key A ctrl\n"
                    "key X ctrl\n"
                    "print text\n"
                    "clipboard set one\\ntwo\n"
                    "key INSERT shift\n"
                    "print text\n"
                    "key z ctrl\n"
                    "print text\n"
                    "key 1 ctrl\n"
                    "send EM_SETSEL 1 0x10001\n"
                    "send EM_GETSEL out out\n"
                    "send EM_REPLACESEL 1 text:X\n"
                    "send WM_GETTEXT 4 buf:4\n"
                    "send EM_GETLINE 0 buf:2\n"
                    "send WM_UNDO 0 0\n"
                    "send WM_GETTEXTLENGTH 0 0\n");
  EXPECT_EQ(r.exit_code, 0) << r.err;
  EXPECT_EQ(r.out,
            "clipboard d\xC3\xA9\n"
            "text \n"
            "text one\\r\\ntwo\n"
            // The paste into the emptied text undoes with the cut before it.
            "text abc\\r\\nd\xC3\xA9\n"
            "result 0\n"
            "result 5\n"
            "out 1\n"
            "out 65537\n"
            "result 0\n"
            "result 3\n"
            "buffer aX\xC3\xA9\n"
            "result 2\n"
            "buffer aX\n"
            "result 1\n"
            "result 7\n");
}

// The send cases keep a script from giving a message a bad address: a buffer smaller than the size
// it is announced with, or a plain number where the message expects a pointer, is a script error
// with status 2.
TEST_F(QwnoteTest, InputCommandUsage) {
  struct Case {
    const char* script;
    const char* message;
  } cases[] = {
      {"key\n", "usage: key NAME"},
      {"key PGUP\n", "usage: key NAME"},
      {"key LEFT meta\n", "unknown modifier meta"},
      {"type\n", "usage: type TEXT"},
      {"clipboard\n", "usage: clipboard set TEXT | clipboard print"},
      {"clipboard set\n", "usage: clipboard set TEXT"},
      {"send WM_GETTEXT 9 buf:4\n", "buf:N is smaller than the size given"},
      {"send EM_GETLINE 0 buf:x\n", "WPARAM and LPARAM must be"},
      {"send EM_GETSEL 16384 184\n", "EM_GETSEL takes a pointer there"},
      {"send WM_SETTEXT 0 77\n", "WM_SETTEXT takes a pointer there"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.script);
    RunResult r = Run("", c.script);
    EXPECT_EQ(r.exit_code, 2);
    EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
  }
}

}  // namespace

TEST_F(QwnoteTest, FindsReplacesAndReportsEvents) {
  RunResult r = Run("",
                    "text ｱｲｳ and アイウ\\r\\nあいう\n"
                    "find アイウ width kana\nprint find\nfindnext\nfindnext\nprint events\n"
                    "replace アイウ X all top confirm abort-after 1\nprint text\nprint events\n"
                    "link 0 0\nfind a( regex\n");
  EXPECT_EQ(r.out,
            "find 0 0 3 1\n"
            "events 3\nhit アイウ 0 0 3 1\nhit アイウ 8 0 3 2\nhit アイウ 0 1 3 3\n"
            "text X and アイウ\\r\\nあいう\n"
            "events 3\nchange アイウ X 0 0 3 0\nchange アイウ X 6 0 3 1\nchangeend アイウ X 1\n"
            "link  0 1\n");
  EXPECT_EQ(r.exit_code, 2);
  EXPECT_NE(r.err.find(":11: Bad regular expression at offset 2"), std::string::npos) << r.err;
}

namespace {

// The first click, x 27, is 17 pixels into the text and so in the second full-width cell, column
// 1. The drag ends at x 35, y 25: (35 - 10) / 8 is past 3 half-width cells and (25 - 4) / 18 is
// row 1, which gives the selection up to "ghi". Moving to y 200 leaves the view, and from then on
// the clock scrolls; after the release, advancing it further must change nothing.
TEST_F(QwnoteTest, PointerClockAndImeCommands) {
  // Text left 10, top 4, 18-pixel rows; full-width characters 16 pixels.
  RunResult r = Run("--size 300x64",
                    "set WordWrap false\n"
                    "text この漢字を\\r\\nghij\\r\\nklm\n"
                    "focus\n"
                    "click 27 5\n"
                    "print caret\n"
                    "press 10 5\n"
                    "move 35 25\n"
                    "release 35 25\n"
                    "print seltext\n"
                    "select 2 0 4 0\n"
                    "ime print\n"
                    "reconvert\n"
                    "ime print\n"
                    "ime commit 幹事\n"
                    "print text\n"
                    "caret 0 2\n"
                    "ime compose かな\n"
                    "click 26 41\n"
                    "print text\n"
                    "print caret\n"
                    "text a\\nb\\nc\\nd\\ne\\nf\n"
                    "press 10 5\n"
                    "move 12 200\n"
                    "advance 80\n"
                    "release 12 200\n"
                    "advance 80\n"
                    "print caret\n"
                    "print seltext\n");
  ASSERT_EQ(r.exit_code, 0) << r.err;
  // Only the part before the first input-method call is compared here. The font call's arguments
  // are left out, and the later checks look for pieces of the rest.
  EXPECT_EQ(r.out.substr(0, r.out.find("ImmSetCompositionFontW")),
            "caret 1 0\n"
            "seltext この漢字を\\r\\nghi\n");
  // The reconversion hands over the reading of the selected word, asks for a conversion and opens
  // the candidates; the commit then replaces that word. The window is placed at x 42, which is 10
  // + 2 * 16, the left edge of the selection.
  const std::string reconverted =
      "ImmSetOpenStatus 1\n"
      "ImmSetConversionStatus 0x0 0x0\n"
      "ImmSetCompositionStringW SCS_SETSTR かんじ\n"
      "ImmNotifyIME NI_COMPOSITIONSTR CPS_CONVERT\n"
      "ImmNotifyIME NI_OPENCANDIDATE\n"
      "text この幹事を\\r\\nghij\\r\\nklm\n";
  EXPECT_NE(r.out.find("ImmSetCompositionWindow CFS_POINT 42 4\n" + reconverted), std::string::npos) << r.out;
  // The press committed the composition before it placed the caret.
  EXPECT_NE(r.out.find("text この幹事を\\r\\nghij\\r\\nかなklm\ncaret 1 2\n"), std::string::npos) << r.out;
  // Two ticks below the view: two rows down, the selection with them.
  EXPECT_NE(r.out.find("caret 0 2\nseltext a\\r\\nb\\r\\n\n"), std::string::npos) << r.out;
  // Wrong counts, buttons and words, and a negative time: the clock only goes forward.
  for (const char* bad : {"click 1\n", "click 1 2 middle\n", "press 1 2 right\n", "move 1 2 shift\n", "advance -5\n",
                          "ime commit\n", "ime frob\n", "reconvert now\n"}) {
    RunResult b = Run("", bad);
    EXPECT_EQ(b.exit_code, 2) << bad;
  }
}

// The composition window in the window's screenshots: at the caret, in
// the control's font, the clauses underlined; the frame as before once the
// composition is cancelled, and only the caret's row changed by a commit.
TEST_F(QwnoteTest, CompositionWindowInScreenshots) {
  // Four pictures of one window: before the composition, during it, after its cancel and after a
  // commit. The first is the reference for the other three.
  const std::string before = dir_ + "/before.png", composing = dir_ + "/composing.png",
                    cancelled = dir_ + "/cancelled.png", committed = dir_ + "/committed.png";
  RunResult r = Run("--font real --size 300x64",
                    "set WordWrap false\n"
                    "text この漢字を\\r\\nghij\n"
                    "focus\n"
                    "caret 2 1\n"
                    "print caretpix\n"
                    "screenshot " +
                        before +
                        "\n"
                        "ime compose にほんご\n"
                        "ime clauses 1122 4\n"
                        "screenshot " +
                        composing +
                        "\n"
                        "ime cancel\n"
                        "screenshot " +
                        cancelled +
                        "\n"
                        "ime compose にほんご\n"
                        "ime commit 日本語\n"
                        "print text\n"
                        "screenshot " +
                        committed + "\n");
  ASSERT_EQ(r.exit_code, 0) << r.err;
  int32_t cx = 0, cy = 0;
  // The caret's place is taken from the output and not assumed, as the real font decides the
  // height of a row.
  ASSERT_EQ(std::sscanf(r.out.c_str(), "caretpix %d %d shown\n", &cx, &cy), 2) << r.out;
  EXPECT_NE(r.out.find("text この漢字を\\r\\ngh日本語ij\n"), std::string::npos) << r.out;
  qw::FreeTypeFontEngine fonts;
  // The test loads the control's font itself, for the line height and later to draw the expected
  // glyphs on its own.
  auto face = fonts.Resolve(qw::FontRequest{u"ＭＳ ゴシック", -16, 400, false, 128, 0});
  const int32_t h = face->Metrics().height;
  qw::PixelBuffer a, b, c, d;
  ASSERT_TRUE(qw::ReadPng(before, a) && qw::ReadPng(composing, b) && qw::ReadPng(cancelled, c) &&
              qw::ReadPng(committed, d));
  // Copies the rows from top up to but not including bottom through one pointer, which relies on
  // the rows of a buffer lying one after another without a gap.
  auto rows = [](const qw::PixelBuffer& p, int32_t top, int32_t bottom) {
    return std::vector<uint32_t>(p.Row(top), p.Row(top) + size_t(p.Width()) * size_t(bottom - top));
  };
  // Fatal, because the comparisons below read 64 rows from the buffers.
  ASSERT_EQ(a.Height(), 64);
  EXPECT_EQ(rows(c, 0, 64), rows(a, 0, 64)) << "the cancelled composition left a trace";
  // The commit may change the caret's row; the rows above and below it must match the first
  // picture. The row itself is covered by the printed text.
  EXPECT_EQ(rows(d, 0, cy), rows(a, 0, cy));
  EXPECT_EQ(rows(d, cy + h, 64), rows(a, cy + h, 64));

  // At the caret (2, 1): 4 cells of 16 and the caret's pixel there, a
  // font's height high. Nothing else changed.
  EXPECT_EQ(cx, 10 + 2 * 8);
  // 65 wide: four full-width characters of 16 pixels and one more for the composition's own caret.
  const qw::TRect shown{cx, cy, cx + 65, cy + h};
  int32_t changed = 0, outside = 0;
  for (int32_t y = 0; y < a.Height(); ++y)
    for (int32_t x = 0; x < a.Width(); ++x)
      if (a.At(x, y) != b.At(x, y)) {
        ++changed;
        outside += shown.Contains({x, y}) ? 0 : 1;
      }
  // Without this lower bound a composition that was not drawn at all would pass the check for
  // changes outside its rectangle.
  EXPECT_GT(changed, 100);
  EXPECT_EQ(outside, 0);
  // The reading in the control's font, pixel for pixel above the underlines.
  qw::PixelBuffer glyphs(64, h - 2, qw::PixelOf(qw::clWhite));
  face->DrawText(glyphs, 0, 0, u"にほんご", qw::clBlack, glyphs.Bounds());
  for (int32_t y = 0; y < h - 2; ++y)
    for (int32_t x = 0; x < 64; ++x) ASSERT_EQ(b.At(cx + x, cy + y), glyphs.At(x, y)) << x << "," << y;
  // にほ the target (two rows), んご converted (one), between the glyphs.
  auto dark = [&](int32_t x, int32_t y) { return (b.At(cx + x, cy + y) & 0xFF) < 96; };
  // x 16 and x 48 are the borders between two characters of one clause, where no glyph hides the
  // line.
  EXPECT_TRUE(dark(16, h - 2) && dark(16, h - 1));
  EXPECT_TRUE(!dark(48, h - 2) && dark(48, h - 1));
  EXPECT_TRUE(dark(64, 8)) << "the composition's caret at its end";

  // In turn: clauses without a composition, a digit that is not a clause kind, one digit for two
  // characters, and a caret at 3 in a text of two.
  for (const char* bad :
       {"ime clauses 11\n", "text ab\nfocus\nime compose あい\nime clauses 14\n",
        "text ab\nfocus\nime compose あい\nime clauses 1\n", "text ab\nfocus\nime compose あい\nime clauses 11 3\n"}) {
    RunResult e = Run("", bad);
    EXPECT_EQ(e.exit_code, 2) << bad;
  }
}

TEST_F(QwnoteTest, DragsBetweenTwoControlsDropsFromOutsideAndTouch) {
  // The second control stands at 337, the first one's 320 plus its bar of 17, so x 400 is a drop
  // into it. The cancelled drag leaves the first text as it was; the real one moves "one " across.
  // The undo brings the words back in the first control only, and the second keeps its copy. The
  // tap at x 20 is in cell (20 - 10) / 8, column 1, and the hold at x 30 selects the word under
  // it, columns 0 to 3.
  RunResult r = Run("--size 320x120",
                    "set DragMode dmOLEAuto\n"
                    "text \"one two\\nthree\"\n"
                    "select 0 0 4 0\n"
                    "control 2\n"
                    "text XY\n"
                    "control 1\n"
                    "drag 10 5 400 5 cancel\n"
                    "print text\n"
                    "drag 10 5 400 5\n"
                    "print text\n"
                    "undo\n"
                    "print text\n"
                    "control 2\n"
                    "print text\n"
                    "drop-text 350 5 外\n"
                    "print text\n"
                    "drop-files 20 30 \"/tmp/a b.txt\" /tmp/日本.txt\n"
                    "control 1\n"
                    "tap 20 5\n"
                    "print markers\n"
                    "touchdrag 18 28 18 70\n"
                    "print markers\n"
                    "hold 30 5\n"
                    "print markers\n"
                    "drop-text 20 5 x y\n");
  EXPECT_EQ(r.exit_code, 2) << r.err;
  EXPECT_EQ(r.out,
            "control 2 at 337 0\n"
            "text one two\\r\\nthree\n"
            "text two\\r\\nthree\n"
            "text one two\\r\\nthree\n"
            "text XYone \n"
            "text 外XYone \n"
            "files /tmp/a b.txt|/tmp/日本.txt\n"
            "touch point caret 1 0\n"
            "touch dragmove caret 1 1\n"
            "touch select caret 3 0 anchor 0 0\n");
  // A text with a space has to be quoted, as the file name above is; unquoted, the second word is
  // taken for the modifier and refused.
  EXPECT_NE(r.err.find("usage: drop-text X Y TEXT [ctrl]"), std::string::npos) << r.err;
}

// The control tests' scripts (marked text, keys, expectations) replay in
// qwnote as they are; a failed expectation ends the run with status 1 and
// says where and what the control showed.
TEST_F(QwnoteTest, ReplaysControlTestScripts) {
  // In marked text the bar is the caret and the brackets enclose the selection. From a|bc one step
  // right and one down reach column 2 of the second row, so the selection runs from "bc" over the
  // break to "de", and typing X replaces it.
  RunResult r = Run("",
                    "marked a|bc\\ndef\n"
                    "key RIGHT shift\n"
                    "key DOWN shift\n"
                    "expect a[bc\\nde]f\n"
                    "type X\n"
                    "print marked\n");
  ASSERT_EQ(r.exit_code, 0) << r.err;
  EXPECT_EQ(r.out, "aX|f\n");
  r = Run("", "marked ab|c\nkey LEFT\nexpect ab|c\nprint marked\n");
  EXPECT_EQ(r.exit_code, 1);
  EXPECT_NE(r.err.find(":3: expected ab|c, got a|bc"), std::string::npos) << r.err;
  EXPECT_EQ(r.out, "");
}

}  // namespace
