// The game run headless with UI scripts, as tests and checks run it: the exit code and the line a
// failing step prints.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

// The code stays -1 when the game could not be started or did not exit normally, which matches
// none of the codes the tests expect.
struct ScriptRun {
    int code = -1;
    std::string output;  // standard error
};

// Each run gets its script and a prefs file in a folder that is deleted afterwards, so no saved
// state passes from one run to the next. The extra text goes onto the command line as it is.
ScriptRun RunScript(const std::string& name, const std::string& text, const std::string& extra = "") {
    namespace fs = std::filesystem;
    const fs::path dir = fs::temp_directory_path() / ("mm_script_" + std::to_string(::getpid()));
    fs::create_directories(dir);
    const std::string file = (dir / name).string();
    // The temporary stream closes at the end of this statement, so the script is on disk before
    // the game starts.
    std::ofstream(file) << text;
    // The order of the redirections matters: standard error is first pointed at the pipe, then
    // standard output is dropped. The other way round both would be lost.
    const std::string command = "MM_DATA_DIR=" + dir.string() + " " + MANOAMANO_BINARY +
                                " --headless --scene Main --seed 3 --prefs " + (dir / "p.dat").string() +
                                " --script " + file + " " + extra + " 2>&1 >/dev/null";
    ScriptRun r;
    if (FILE* p = popen(command.c_str(), "r")) {
        char buf[512];
        while (size_t n = fread(buf, 1, sizeof buf, p)) r.output.append(buf, n);
        const int status = pclose(p);
        r.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    fs::remove_all(dir);
    return r;
}

}  // namespace

TEST(UiScriptRun, APassingScriptExitsZeroAndAFailingStepNamesItsLine) {
    const ScriptRun pass = RunScript("pass.uis", "waitfor screen MainMenu\nexpect text \"JUGAR\"\n");
    EXPECT_EQ(pass.code, 0) << pass.output;
    EXPECT_EQ(pass.output.find("script "), std::string::npos) << pass.output;

    const ScriptRun fail =
        RunScript("fail.uis", "# the title\nwaitfor screen MainMenu\nexpect text \"NADA\"\nquit\n");
    EXPECT_EQ(fail.code, 1);
    EXPECT_NE(fail.output.find("fail.uis:3: expect text \"NADA\": no shown text contains \"NADA\"\n"),
              std::string::npos)
        << fail.output;

    const ScriptRun bad = RunScript("bad.uis", "waitfor screen MainMenu\nclick \"JUGAR\"\n");
    EXPECT_EQ(bad.code, 2) << "a malformed script runs nothing";
    EXPECT_NE(bad.output.find("bad.uis:2: click \"JUGAR\": unknown step 'click'"), std::string::npos)
        << bad.output;
}

TEST(UiScriptRun, QuitEndsPassedAndARunEndingFirstFails) {
    // The second step would fail if it ran, so exit code 0 shows that quit ends the script there.
    const ScriptRun quit = RunScript("quit.uis", "quit\nexpect text \"NADA\"\n");
    EXPECT_EQ(quit.code, 0) << quit.output;
    const ScriptRun cut = RunScript("cut.uis", "wait 0.1\nwaitfor text \"NUNCA\" 100\n", "--seconds 1");
    EXPECT_EQ(cut.code, 1);
    EXPECT_NE(cut.output.find("cut.uis:2: waitfor text \"NUNCA\" 100: the run ended before the script did"),
              std::string::npos)
        << cut.output;
}
