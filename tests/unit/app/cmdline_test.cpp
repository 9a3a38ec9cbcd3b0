/*
 * Checks how command-line words are split between options the program takes itself and words
 * handed on to the platform, and what the help texts say. A table drives the parsing test, each
 * row read as a windowed or a headless program. The help test looks for phrases that must or must
 * not appear in each variant. The last test treats the platform's command help as data and looks
 * up its commands and key names in the manual page.
 */
#include "app/cmdline.h"

#include <gtest/gtest.h>

#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "platform/platform.h"

namespace {

// One command line and its expected parse. In a CMD_RUN row a scale of -1 means that no --scale
// was given, as distinct from an explicit 0.
struct Case {
  std::vector<std::string> args;  // after the program name
  bool windowed;
  CommandAction action;
  int scale;
  std::vector<std::string> platform;  // after the program name
  bool fullscreen = false;
};

const Case CASES[] = {
    {{}, true, CMD_RUN, -1, {}},
    {{"--scale", "2"}, true, CMD_RUN, 2, {}},
    {{"--scale=0"}, true, CMD_RUN, 0, {}},
    {{"--scale", "5"}, true, CMD_BAD, -1, {}},
    {{"--scale", "x"}, true, CMD_BAD, -1, {}},
    {{"--scale"}, true, CMD_BAD, -1, {}},
    {{"--scale", "2"}, false, CMD_BAD, -1, {}},  // the headless program has no window
    {{"--fullscreen", "--scale", "2"}, true, CMD_RUN, 2, {}, true},
    {{"--fullscreen"}, false, CMD_BAD, -1, {}},
    {{"--help", "--bogus"}, true, CMD_HELP, -1, {}},
    {{"-h"}, false, CMD_HELP, -1, {}},
    {{"--version"}, false, CMD_VERSION, -1, {}},
    {{"--bogus"}, true, CMD_BAD, -1, {}},
    {{"sheet.txt"}, false, CMD_RUN, -1, {"sheet.txt"}},
    {{"--", "--help"}, false, CMD_RUN, -1, {"--help"}},  // a script named --help
    {{"-"}, false, CMD_RUN, -1, {"-"}},
};

TEST(CommandLine, OptionsAreTakenAndTheRestGoesToThePlatform) {
  for (const Case& c : CASES) {
    std::vector<std::string> words = {"corvenna"};
    words.insert(words.end(), c.args.begin(), c.args.end());
    std::vector<char*> argv;
    // These pointers go into the strings of words, so words must be complete by now; a later
    // insertion could move the strings and leave argv dangling.
    for (std::string& w : words) argv.push_back(w.data());
    argv.push_back(nullptr);
    std::string trace;
    for (const std::string& a : c.args) trace += a + " ";
    SCOPED_TRACE(trace + (c.windowed ? "(windowed)" : "(headless)"));

    CommandLine line = read_command_line((int)words.size(), argv.data(), c.windowed);
    EXPECT_EQ(line.action, c.action);
    EXPECT_EQ(line.action == CMD_BAD, !line.error.empty());
    // For help, version and bad lines only the action and the error text count; the row's
    // remaining fields are not compared.
    if (c.action != CMD_RUN) continue;
    EXPECT_EQ(line.scale, c.scale);
    EXPECT_EQ(line.fullscreen, c.fullscreen);
    // Two more than the row's words, for the program name in front and the null pointer at the
    // end: sheet.txt alone gives 3.
    ASSERT_EQ(line.platform.size(), c.platform.size() + 2);
    EXPECT_STREQ(line.platform[0], "corvenna");
    for (size_t i = 0; i < c.platform.size(); i++) EXPECT_EQ(line.platform[i + 1], c.platform[i]);
    EXPECT_EQ(line.platform.back(), nullptr);
  }
}

TEST(CommandLine, HelpNamesTheProgramAndItsOwnOptions) {
  const std::string windowed = help_text("/usr/bin/corvenna", true);
  const std::string headless = help_text("/usr/bin/corvenna-headless", false);
  EXPECT_NE(windowed.find("Usage: corvenna [--scale N] [--fullscreen]"), std::string::npos);
  EXPECT_NE(windowed.find("F11"), std::string::npos);
  EXPECT_EQ(windowed.find("shot FILE.png"), std::string::npos);
  EXPECT_NE(headless.find("Usage: corvenna-headless SCRIPT"), std::string::npos);
  EXPECT_EQ(headless.find("--scale"), std::string::npos);
  EXPECT_EQ(headless.find("--fullscreen"), std::string::npos);
  for (const char* command : {"click X Y", "drag X1 Y1 X2 Y2", "key C", "tick N", "wait MS", "shot FILE.png"})
    EXPECT_NE(headless.find(command), std::string::npos) << command;
}

// The manual page of the headless program documents every script command and
// key name that its --help lists.
TEST(CommandLine, HeadlessManualPageListsEveryCommandOfTheHelp) {
  std::ifstream in(CV_SOURCE_DIR "/packaging/corvenna-headless.1");
  ASSERT_TRUE(in) << "no manual page";
  std::stringstream page;
  page << in.rdbuf();
  const std::string man = page.str();
  const std::string help = VLPcommand_help();

  std::istringstream lines(help);
  int commands = 0;
  for (std::string line; std::getline(lines, line);) {
    // A command stands after exactly two spaces; a deeper indent is skipped.
    if (line.size() < 3 || line.compare(0, 2, "  ") != 0 || line[2] == ' ') continue;
    const std::string word = line.substr(2, line.find(' ', 2) - 2);
    // The word must follow .B, .BI or .BR at a line start and end at a space or newline, so an
    // entry for "keys" would not satisfy "key".
    const std::regex entry("(^|\n)\\.B[IR]? +" + std::regex_replace(word, std::regex("[#.]"), "\\$&") + "( |\n)");
    EXPECT_TRUE(std::regex_search(man, entry)) << "command " << word;
    commands++;
  }
  // Without this floor, a changed help layout that matched no line would pass with nothing
  // checked.
  EXPECT_GE(commands, 10);

  const size_t from = help.find("one character, or"), to = help.find("(ctrl-q quits)");
  ASSERT_NE(from, std::string::npos);
  ASSERT_NE(to, std::string::npos);
  // 17 is the length of the first marker, so keys holds just the text between the two.
  const std::string keys = help.substr(from + 17, to - from - 17);
  const std::regex name("[a-z][a-z0-9-]*");
  int named = 0;
  for (auto it = std::sregex_iterator(keys.begin(), keys.end(), name); it != std::sregex_iterator(); ++it) {
    const std::string key = it->str();
    if (key == "or") continue;
    // The page is searched for hyphens in their escaped form: ctrl-q becomes ctrl\-q.
    const std::string roff = std::regex_replace(key, std::regex("-"), "\\-");
    EXPECT_NE(man.find(roff), std::string::npos) << "key " << key;
    named++;
  }
  EXPECT_GE(named, 10);
}

}  // namespace
