// The working folder: what the game writes there, and what it reads back.

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>

#include <fmt/format.h>

#include "drive/scratch_folder.h"
#include "platform/fatal.h"
#include "platform/machine/files.h"

namespace vm {
namespace {

namespace fs = std::filesystem;

// The members are built in the order declared and destroyed in reverse. The scratch folder has to
// come first, since the three paths are made from its path, and the disk has to stand before the
// Files that is handed it.
struct FilesTest : testing::Test {
    drive::ScratchFolder scratch;
    const fs::path working = fs::path(scratch.path()) / "working";
    const fs::path data = fs::path(scratch.path()) / "data";
    const fs::path outside = fs::path(scratch.path()) / "outside";
    Disk disk;
    Files files{disk, working, data};

    FilesTest() {
        for (const fs::path& folder : {working, data, outside}) fs::create_directories(folder);
    }

    // Sets files up through a disk of its own rather than through Files, so a test's starting
    // state does not rest on the code it checks. FAIL returns from the function it stands in,
    // which must therefore return void; the test that called put goes on.
    static void put(const fs::path& path, std::string_view bytes) {
        fs::create_directories(path.parent_path());
        if (Disk().write(path, bytes)) FAIL() << "cannot write " << path;
    }
    // A read that fails gives "(none)" and not an empty string, so a missing file can't pass for
    // an empty one. The same answer comes for a file above the 1 MiB limit.
    static std::string text_of(const fs::path& path) {
        std::string bytes;
        return Disk().read_at_most(path, 1 << 20, bytes) ? "(none)" : bytes;
    }
};

TEST_F(FilesTest, EachWriteCanKeepTheFileItReplaces) {
    // The calls return an error code, which is true on failure: ASSERT_FALSE means that the write
    // went through.
    ASSERT_FALSE(files.write("1/global.dat", "first", Files::Keep::earlier));
    EXPECT_FALSE(fs::exists(working / "1/global.dat.old")) << "there was nothing to keep";
    ASSERT_FALSE(files.write("1/global.dat", "second", Files::Keep::earlier));
    // Here .old already holds "first". This write must replace it with "second", as one earlier
    // version is kept and not a row of them.
    ASSERT_FALSE(files.write("1/global.dat", "third", Files::Keep::earlier));
    EXPECT_EQ(text_of(working / "1/global.dat"), "third");
    EXPECT_EQ(text_of(working / "1/global.dat.old"), "second");

    // Without Keep::earlier a second write leaves no .old behind.
    ASSERT_FALSE(files.write("shot.png", "a"));
    ASSERT_FALSE(files.write("shot.png", "b"));
    EXPECT_FALSE(fs::exists(working / "shot.png.old"));
}

TEST_F(FilesTest, NothingIsWrittenThroughALink) {
    put(outside / "precious", "precious");
    put(working / "1/global.dat", "whole");
    // A write goes to the .new name first and is then renamed over the real one. If it followed
    // this link, "newer" would land in the file outside.
    fs::create_symlink(outside / "precious", working / "1/global.dat.new");  // stale, from a cut
    ASSERT_FALSE(files.write("1/global.dat", "newer", Files::Keep::earlier));
    EXPECT_EQ(text_of(working / "1/global.dat"), "newer");
    EXPECT_EQ(text_of(outside / "precious"), "precious");

    // A slot folder that leads elsewhere is refused.
    fs::create_directory_symlink(outside, working / "2");
    // Here the folder is the link, not the file, so both the final name and the .new name would
    // end up outside. Both are looked for below.
    EXPECT_TRUE(files.write("2/global.dat", "slot two"));
    EXPECT_FALSE(fs::exists(outside / "global.dat"));
    EXPECT_FALSE(fs::exists(outside / "global.dat.new"));

    // The log, and the previous run's, may be links too.
    fs::create_symlink(outside / "precious", working / "debug.log");
    fs::create_symlink(outside / "precious", working / "debug.log.old");
    // The LogFile is a temporary, gone at the end of the statement and so before the log is read
    // back. The log must hold this one line: the link has to give way to a new file, not be
    // written through.
    LogFile(working / "debug.log").write_line("a line");
    EXPECT_EQ(text_of(outside / "precious"), "precious");
    EXPECT_EQ(text_of(working / "debug.log"), "a line\n");
}

// Each LogFile stands for one run of the game. The second must set the first one's file aside
// before its own line goes in, or the lines that tell of the crash would be lost.
TEST_F(FilesTest, ThePreviousRunsLogIsKept) {
    LogFile(working / "debug.log").write_line("the run that crashed");
    LogFile(working / "debug.log").write_line("the run after it");
    EXPECT_EQ(text_of(working / "debug.log.old"), "the run that crashed\n");
    EXPECT_EQ(text_of(working / "debug.log"), "the run after it\n");
}

TEST_F(FilesTest, SavesAreReadFromTheWorkingFolderAlone) {
    put(data / "settings.dat", "beside the program");
    put(data / "rooms/menu.tmx", "a room");
    std::string bytes;
    EXPECT_FALSE(files.saved_exists("settings.dat"));
    // A save missing from the working folder is an error even though the data folder has a file of
    // that name. exists, below, does look there.
    EXPECT_EQ(files.read_saved("settings.dat", 100, bytes), std::errc::no_such_file_or_directory);
    EXPECT_TRUE(files.exists("rooms/menu.tmx")) << "data is still found there";

    put(working / "settings.dat", "the player's");
    EXPECT_TRUE(files.saved_exists("settings.dat"));
    EXPECT_FALSE(files.read_saved("settings.dat", 100, bytes));
    EXPECT_EQ(bytes, "the player's");
    // The folder is worked out from the name: nothing in this test has made "1".
    EXPECT_EQ(files.folder_of("1/global.dat"), (working / "1").string());
}

TEST_F(FilesTest, AFileAboveItsLimitIsNeverReadWhole) {
    put(working / "settings.dat", "");
    // The shift is done in uintmax_t because 64 << 30 does not fit in an int.
    fs::resize_file(working / "settings.dat", std::uintmax_t{64} << 30);  // sparse: it takes no room on the disk
    std::string bytes;
    EXPECT_EQ(files.read_saved("settings.dat", 1 << 20, bytes), std::errc::file_too_large);
    EXPECT_TRUE(bytes.empty());

    put(working / "level1.dat", "12345");
    // The limit itself is allowed: five bytes are refused at 4 and read at 5.
    EXPECT_EQ(files.read_saved("level1.dat", 4, bytes), std::errc::file_too_large);
    EXPECT_FALSE(files.read_saved("level1.dat", 5, bytes));
    EXPECT_EQ(bytes, "12345");
}

// The working folder's file hides the data folder's of the same name. Being too large, it must
// stop the game and not make the read fall back on the good copy.
TEST_F(FilesTest, ADataFileAboveItsBoundStopsTheGameWithItsName) {
    put(data / "english.lang", "yes=Yes");
    put(working / "english.lang", "");
    fs::resize_file(working / "english.lang", std::uintmax_t{64} << 30);  // read first, before the data folder's
    try {
        files.read("english.lang", data_bytes::language);
        // Reached when nothing was thrown; without it the test would then pass in silence.
        ADD_FAILURE() << "it was read";
    } catch (const FatalError& error) {
        EXPECT_EQ(error.what(), fmt::format("The data file {} is damaged: it is larger than 4 MB.",
                                            (working / "english.lang").string()));
    }

    fs::remove(working / "english.lang");
    EXPECT_EQ(files.read("english.lang", data_bytes::language), "yes=Yes");
    // A missing file is an empty result for read and fatal for require.
    EXPECT_EQ(files.read("french.lang", data_bytes::language), std::nullopt);
    EXPECT_THROW(files.require("french.lang", data_bytes::language), FatalError);
}

TEST_F(FilesTest, OnlyAPlainFileIsReadAsASave) {
    // A pipe with no writer would hold the game at its start for good.
    ASSERT_EQ(::mkfifo((working / "global.dat").c_str(), 0644), 0);
    // This link leads to the pipe, so its target must be looked at as well as its own name.
    fs::create_symlink(working / "global.dat", working / "level1.dat");
    fs::create_directory(working / "settings.dat");
    for (const std::string_view name : {"global.dat", "level1.dat", "settings.dat"}) {
        std::string bytes;
        // Any error will do here; what counts is that the call returns one and does not wait on
        // the pipe.
        EXPECT_TRUE(files.read_saved(name, 1 << 20, bytes)) << name;
        EXPECT_TRUE(files.saved_exists(name)) << name << " is still there";
    }
}

TEST_F(FilesTest, TheFolderReachesTheMediumAfterANewFolderAndAfterARename) {
    struct NotingDisk : Disk {
        std::vector<std::string> steps;
        std::string base;

        // Gives the path back so that it can wrap an argument: the step is noted before the real
        // disk acts, even if that then fails. Paths are noted relative to base, which makes the
        // working folder itself "." and keeps the scratch folder's name out of the list.
        std::string note(std::string_view step, const std::string& path) {
            steps.push_back(fmt::format("{} {}", step, fs::path(path).lexically_relative(base).string()));
            return path;
        }
        std::error_code make_folders(const std::string& folder) override {
            return Disk::make_folders(note("make", folder));
        }
        std::error_code write(const std::string& path, std::string_view bytes) override {
            return Disk::write(note("write", path), bytes);
        }
        std::error_code sync(const std::string& path) override { return Disk::sync(note("sync", path)); }
        std::error_code rename(const std::string& from, const std::string& to) override {
            // Notes the old name alone, so the list does not show where a file was moved to.
            return Disk::rename(note("rename", from), to);
        }
    } noting;
    // Must be set before the first call, since each step's name is made relative to it.
    noting.base = working;
    Files watched(noting, working, data);

    ASSERT_FALSE(watched.write("1/global.dat", "x"));
    ASSERT_FALSE(watched.rename("1/global.dat", "1/global.dat.damaged"));
    // The new folder's parent is synced so that its entry lasts. The bytes are synced before the
    // rename, so that the real name can't come to stand for a file cut short, and the folder after
    // it, so that the rename lasts too.
    const std::vector<std::string> wanted{"make 1",
                                          "sync .",
                                          "write 1/global.dat.new",
                                          "sync 1/global.dat.new",
                                          "rename 1/global.dat.new",
                                          "sync 1",
                                          "rename 1/global.dat",
                                          "sync 1"};
    EXPECT_EQ(noting.steps, wanted);
}

}  // namespace
}  // namespace vm
