// Reading outside input within bounds: only regular files up to a size, JSON nesting up to a
// depth, paths that stay inside their folder.
#include "engine/core/BoundedInput.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sys/stat.h>

namespace {

// Checks the guards on outside input with files and texts that lie at a limit or just past it.
// ScratchDir gives the file test a fresh temporary folder for real files, links and a pipe, and
// removes it when the test ends. The nesting and path tests need only strings.
class ScratchDir {
public:
    ScratchDir() {
        std::string pattern = (std::filesystem::temp_directory_path() / "vorhask-XXXXXX").string();
        // mkdtemp writes the folder's real name over the six X in place, so it needs a writable
        // buffer.
        path_ = ::mkdtemp(pattern.data());
    }
    // Links are removed themselves and not followed, so the target of the zero link is left alone.
    ~ScratchDir() { std::filesystem::remove_all(path_); }
    std::filesystem::path file(const std::string& name, const std::string& text) const {
        // The unnamed stream is closed at the end of this statement, so the text is on disk before
        // the path is returned.
        std::ofstream(path_ / name, std::ios::binary) << text;
        return path_ / name;
    }
    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

TEST(BoundedInput, ReadsRegularFilesWithinTheLimitOnly) {
    ScratchDir dir;
    std::string error;
    EXPECT_EQ(engine::readBoundedFile(dir.file("a.json", "{\"a\": 1}"), error), "{\"a\": 1}");
    EXPECT_EQ(engine::readBoundedFile(dir.file("e.json", ""), error), "");
    // A link is judged by its target: this one leads to a regular file and is read, the zero link
    // below leads to a device and is refused.
    std::filesystem::create_symlink(dir.path() / "a.json", dir.path() / "link.json");
    EXPECT_EQ(engine::readBoundedFile(dir.path() / "link.json", error), "{\"a\": 1}");

    ASSERT_EQ(::mkfifo((dir.path() / "pipe").c_str(), 0644), 0);
    std::filesystem::create_symlink("/dev/zero", dir.path() / "zero");
    struct Case {
        std::filesystem::path file;
        std::size_t limit;
        const char* error;
    };
    const Case cases[] = {
        {dir.path() / "pipe", 1024, "not a regular file"}, // would block with no writer
        {dir.path() / "zero", 1024, "not a regular file"}, // would never end
        {dir.path(), 1024, "not a regular file"},
        {dir.path() / "missing", 1024, "cannot be opened"},
        {dir.file("big", std::string(2000, 'x')), 1999, "2000 bytes, more than the limit of 1999"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file.string());
        error.clear();
        EXPECT_FALSE(engine::readBoundedFile(c.file, error, c.limit));
        EXPECT_EQ(error, c.error);
    }
}

TEST(BoundedInput, JsonNestingIsCountedOutsideStrings) {
    struct Case {
        std::string text;
        int limit;
        std::string error;
    };
    const Case cases[] = {
        {"[[1]]", 2, ""},
        {"[[[1]]]", 2, "line 1, column 3: nested deeper than 2 levels"},
        {"{\"a\":\n  {\"b\": [1]}}", 2, "line 2, column 9: nested deeper than 2 levels"},
        {R"(["[[[[", "\"[[["])", 1, ""},             // brackets in strings, an escaped quote
        {R"(["\\", [[1]]])", 2, "line 1, column 9"}, // an escaped backslash ends no string
        {"[]]]]]][[", 2, ""},                        // the parser judges unbalanced text
        {std::string(100'000, '['), 64, "line 1, column 65"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text.substr(0, 40));
        const std::string error = engine::jsonNestingError(c.text, c.limit);
        if (c.error.empty())
            EXPECT_EQ(error, "");
        else
            EXPECT_NE(error.find(c.error), std::string::npos) << error;
    }
}

TEST(BoundedInput, ContainedPathsNeverLeaveTheirFolder) {
    // Dots inside a name are harmless; only a whole part of "." or ".." counts.
    for (const char* inside : {"props/Lamp", "a.json", "a..b/c", ".hidden/x"})
        EXPECT_TRUE(engine::isContainedRelativePath(inside)) << inside;
    // Such parts are refused even where the path would stay inside, as in "a/./b" and "a/..".
    for (const char* outside : {"", "/etc/passwd", "../x", "a/../../x", "a/./b", "a/..", "."})
        EXPECT_FALSE(engine::isContainedRelativePath(outside)) << outside;
}

} // namespace
