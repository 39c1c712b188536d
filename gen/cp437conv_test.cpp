// cp437conv on small source folders: what it makes of sound sources, and that every fault stops
// it with a message naming the file and the line, so that the build stops there too.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <utility>
#include <vector>

namespace {

namespace fs = std::filesystem;

// Each test gets a folder of its own, and the converter runs with it as current directory, so its
// messages name the sources by the short relative paths given as arguments.
class Convert : public ::testing::Test {
  protected:
    void SetUp() override
    {
        std::string pattern = (fs::temp_directory_path() / "cp437convXXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        dir = pattern;
    }
    void TearDown() override { fs::remove_all(dir); }

    void write(const std::string &name, const std::string &bytes) const
    {
        // The converter opens the files from another process: the unnamed stream closes at the end
        // of its statement, so the bytes are out before run starts it.
        fs::create_directories((dir / name).parent_path());
        std::ofstream(dir / name, std::ios::binary) << bytes;
    }
    std::string read(const std::string &name) const
    {
        // A file that is not there reads as an empty string.
        std::ifstream in(dir / name, std::ios::binary);
        std::ostringstream s;
        s << in.rdbuf();
        return s.str();
    }
    // Runs cp437conv with the arguments (relative to the folder); its status, its messages in
    // *err.
    int run(const std::string &args, std::string *err) const
    {
        // CP437CONV must be a string literal, since it is joined to its neighbours, and must still
        // resolve after the cd. The redirection comes after the cd too, so err lands in the test's
        // folder.
        std::string cmd = "cd '" + dir.string() + "' && " CP437CONV " " + args + " 2> err";
        int status = std::system(cmd.c_str());
        *err = read("err");
        // -1 equals neither status the tests expect, so an abnormal end cannot pass for a reported
        // fault.
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

    fs::path dir;
};

TEST_F(Convert, PagesBecomeCodePageBytes)
{
    write("pages/001.txt", "\n  $HVelmaris$h ë\n");
    write("pages/002.txt", "\n  ═ \"?\" ÿ");
    std::string err;
    ASSERT_EQ(run("pages out.cpp 2 pages", &err), 0) << err;
    std::string out = read("out.cpp");
    // ë is byte 0x89, octal 211. The literal is closed and reopened after each line feed, so the
    // page's opening line feed stands on a row of its own.
    EXPECT_NE(out.find("\"\\n\"\n    \"  $HVelmaris$h \\211\\n\""), std::string::npos) << out;
    // A question mark also becomes octal, 077, which keeps trigraphs out of the generated source.
    // This page has no final line feed, so its literal closes right after ÿ, octal 230.
    EXPECT_NE(out.find("\"  \\315 \\\"\\077\\\" \\230\""), std::string::npos) << out;
}

TEST_F(Convert, FaultsStopItAndNameTheirPlace)
{
    struct faultcase {
        const char *what;
        std::vector<std::pair<std::string, std::string>> files;
        std::string args;
        std::string message; // the start of what it says
    };
    // Columns count characters from 1, not bytes: in "prijs: 5 €" the euro sign is the tenth.
    // "\xC3" and "e" are separate literals because a hex escape would take the e as a further
    // digit.
    const faultcase cases[] = {
        {"a missing page", {{"p/001.txt", "\neen\n"}, {"p/003.txt", "\ndrie\n"}},
         "pages out.cpp 3 p", "p/002.txt: is missing"},
        {"a broken sequence", {{"p/001.txt", "\neen\ntw\xC3" "e\n"}}, "pages out.cpp 1 p",
         "p/001.txt:3:3: not UTF-8"},
        {"a cut-off sequence at the end", {{"p/001.txt", "\nee\xE2\x95"}}, "pages out.cpp 1 p",
         "p/001.txt:2:3: not UTF-8"},
        {"an overlong form", {{"p/001.txt", "\xC1\x81"}}, "pages out.cpp 1 p",
         "p/001.txt:1:1: not UTF-8"},
        {"a character the code page lacks", {{"p/001.txt", "\nprijs: 5 €\n"}},
         "pages out.cpp 1 p", "p/001.txt:2:10: character U+20AC has no place in the text"},
        {"a tab", {{"p/001.txt", "\n\tx\n"}}, "pages out.cpp 1 p",
         "p/001.txt:2:1: character U+0009 has no place in the text"},
        {"a broken verse", {{"b/titel", "T\n"}, {"b/001.txt", "1 In den beginne\n2 w\xFF\n"}},
         "book OUT Boek b/titel b/001.txt", "b/001.txt:2:4: not UTF-8"},
        {"a missing title", {{"b/001.txt", "1 x\n"}}, "book OUT Boek b/titel b/001.txt",
         "b/titel: is missing"},
    };
    for (const faultcase &c : cases) {
        SCOPED_TRACE(c.what);
        // Sources of an earlier case would hide a fault: the missing title comes right after a
        // case that wrote b/titel.
        fs::remove_all(dir / "p");
        fs::remove_all(dir / "b");
        for (const auto &[name, bytes] : c.files)
            write(name, bytes);
        std::string err;
        EXPECT_EQ(run(c.args, &err), 1);
        EXPECT_EQ(err.substr(0, c.message.size()), c.message) << err;
        // The output is written only once every source has been converted, so a fault leaves no
        // half-made file for a build to pick up.
        EXPECT_FALSE(fs::exists(dir / "out.cpp") || fs::exists(dir / "OUT"));
    }
}

} // namespace
