/*
 * Runs configure on small config.rck files and compares the resulting globals, the error log and,
 * for fatal files, the exit status and standard output. The settings are process-wide globals, so
 * their start-up values are copied once during static initialisation and put back around each test
 * and before each row of the value table. Ordinary cases call configure in the test process and
 * read the globals directly. Fatal cases call it in a death-test child, whose results come back
 * only through its exit status and the files it writes.
 */
#include "app/config.h"

#include <cstring>
#include <string>

#include "unit/io/testdir.h"

namespace {

using ::testing::ExitedWithCode;

// The configuration globals as the program starts, taken before any test runs.
struct ConfigState {
  BigString home, datapath, infopath, interfacefile, counties, states;
  GraphicsModeType video;
  int bstore;
  GraphicsFileType fmt;
  int scale;
  char userpath[sizeof Userpath];
  BigString stem;
};

// Copies whole arrays, not just the text up to the terminator, so that restore brings back every
// byte. A configuration global added later needs a field in ConfigState and a line both here and
// in restore, or its value leaks from one test into the next.
ConfigState snapshot() {
  ConfigState s;
  memcpy(s.home, Home, sizeof s.home);
  memcpy(s.datapath, Datapath, sizeof s.datapath);
  memcpy(s.infopath, Infopath, sizeof s.infopath);
  memcpy(s.interfacefile, InterfaceFile, sizeof s.interfacefile);
  memcpy(s.counties, CountiesMapFile, sizeof s.counties);
  memcpy(s.states, StatesMapFile, sizeof s.states);
  s.video = VideoMode;
  s.bstore = Use_bstore;
  s.fmt = GraphFileFmt;
  s.scale = Window_scale;
  memcpy(s.userpath, Userpath, sizeof s.userpath);
  memcpy(s.stem, Picturestem, sizeof s.stem);
  return s;
}

const ConfigState STARTUP = snapshot();

void restore(const ConfigState& s) {
  memcpy(Home, s.home, sizeof Home);
  memcpy(Datapath, s.datapath, sizeof Datapath);
  memcpy(Infopath, s.infopath, sizeof Infopath);
  memcpy(InterfaceFile, s.interfacefile, sizeof InterfaceFile);
  memcpy(CountiesMapFile, s.counties, sizeof CountiesMapFile);
  memcpy(StatesMapFile, s.states, sizeof StatesMapFile);
  VideoMode = s.video;
  Use_bstore = s.bstore;
  GraphFileFmt = s.fmt;
  Window_scale = s.scale;
  memcpy(Userpath, s.userpath, sizeof Userpath);
  memcpy(Picturestem, s.stem, sizeof Picturestem);
}

// One configuration global as text.
std::string value_of(const std::string& name) {
  // Numbers and enumerators come back as decimal digits, which is why the value table expects
  // texts such as "4" for a picture format. An unknown name fails the test instead of passing for
  // an empty setting.
  if (name == "Datapath") return Datapath;
  if (name == "Infopath") return Infopath;
  if (name == "InterfaceFile") return InterfaceFile;
  if (name == "CountiesMapFile") return CountiesMapFile;
  if (name == "StatesMapFile") return StatesMapFile;
  if (name == "VideoMode") return std::to_string(VideoMode);
  if (name == "Use_bstore") return std::to_string(Use_bstore);
  if (name == "GraphFileFmt") return std::to_string(GraphFileFmt);
  if (name == "Window_scale") return std::to_string(Window_scale);
  if (name == "Userpath") return Userpath;
  if (name == "Picturestem") return Picturestem;
  ADD_FAILURE() << "no global " << name;
  return "";
}

const std::string HEADER = "database= ZN_config\n";
std::string fatal(int line, const std::string& home = "") {
  return "Error encountered while processing configuration file|" + home + "config.rck| at line " +
         std::to_string(line) + "\n";
}

class ConfigTest : public TempDirTest {
 protected:
  void SetUp() override {
    TempDirTest::SetUp();
    // Restored here as well as in TearDown, so that a test starts from the start-up values
    // whatever ran before it.
    restore(STARTUP);
  }
  void TearDown() override {
    restore(STARTUP);
    TempDirTest::TearDown();
  }
};

TEST_F(ConfigTest, NoFileKeepsTheDefaults) {
  // A missing file is not fatal: the call returns, and the log gets one message.
  configure();
  EXPECT_STREQ(Home, "");
  EXPECT_STREQ(Config_name, "config.rck");
  EXPECT_STREQ(Datapath, "../DBASE/");
  EXPECT_STREQ(Infopath, "../INFO/");
  EXPECT_STREQ(InterfaceFile, "drovan.inf");
  EXPECT_STREQ(CountiesMapFile, "");
  EXPECT_STREQ(StatesMapFile, "");
  EXPECT_EQ(VideoMode, G640x480x16);
  EXPECT_EQ(Use_bstore, 0);
  EXPECT_EQ(GraphFileFmt, NO_FILE);
  EXPECT_EQ(Window_scale, 0);
  // The map pictures have no default: start-up will stop, so the missed file is named.
  EXPECT_EQ(
      read_file("error.log"),
      VERSION_LINE + "Configuration file |config.rck| not opened (No such file or directory); the defaults stand\n");
}

struct ValueCase {
  const char* body;  // the file after its identification pair
  const char* global;
  const char* expected;
  // Left empty, it means more than no warning: the run must not create error.log at all.
  const char* warning = "";  // the error log after the version line
};

const ValueCase VALUE_CASES[] = {
    {"datapath= /srv/corvenna/DBASE/", "Datapath", "/srv/corvenna/DBASE/"},
    {"DataPath= data", "Datapath", "data"},  // no separator is added
    {"infopath= help/", "Infopath", "help/"},
    {"interfacefile= other.inf", "InterfaceFile", "other.inf"},
    {"countiesmapfile= counties.map", "CountiesMapFile", "counties.map"},
    {"STATESMAPFILE= states.map", "StatesMapFile", "states.map"},
    {"video= 256", "VideoMode", "256"},
    {"video= 256\nvideo= 16", "VideoMode", "16"},
    {"video= 24", "VideoMode", "16",
     "config.rck line 2: unknown value |24| for video= (256 or 16); the colours stay as they were\n"},
    {"video= 256\nvideo= 24", "VideoMode", "256",  // any other word changes nothing
     "config.rck line 3: unknown value |24| for video= (256 or 16); the colours stay as they were\n"},
    {"# a\r\n\r\n  # b\r\nvideo=\r\n 8", "VideoMode", "16",  // the line of the keyword
     "config.rck line 5: unknown value |8| for video= (256 or 16); the colours stay as they were\n"},
    {"bstore= true", "Use_bstore", "1"},
    {"bstore= FALSE", "Use_bstore", "0"},
    {"bstore= no", "Use_bstore", "1"},
    {"bstore= 0", "Use_bstore", "1"},
    {"graphfileformat= BMP16", "GraphFileFmt", "1"},
    {"graphfileformat= psgrey", "GraphFileFmt", "2"},
    {"graphfileformat= PSCOLOR", "GraphFileFmt", "3"},
    {"graphfileformat= gif16", "GraphFileFmt", "4"},
    {"graphfileformat= GIF16\ngraphfileformat= JPEG", "GraphFileFmt", "0",
     "config.rck line 3: unknown value |JPEG| for graphfileformat= (BMP16, PSGREY, PSCOLOR, GIF16 or PNG); no screen "
     "pictures\n"},
    {"graphfileformat= png", "GraphFileFmt", "5"},
    {"userpath= saves/", "Userpath", "saves/"},
    {"userpath= saves", "Userpath", "saves/"},  // file names are added to it
    {"userpath= /srv/class", "Userpath", "/srv/class/"},
    {"picturestem= pelnor", "Picturestem", "pelnor"},
    {"scale= 3", "Window_scale", "3"},
    {"scale= 0", "Window_scale", "0"},
    {"scale= 2\nscale= 5", "Window_scale", "2",
     "config.rck line 3: unknown value |5| for scale= (0 to 4); the scale stays as it was\n"},
    {"scale= 2\nscale= big", "Window_scale", "2",
     "config.rck line 3: unknown value |big| for scale= (0 to 4); the scale stays as it was\n"},
    {"datapath= a/ b/ c/\ninfopath= i/", "Datapath", "a/"},
    {"datapath= a/ b/ c/\ninfopath= i/", "Infopath", "i/"},
    {"datapath= d/# comment\n", "Datapath", "d/"},
    {"# paths\n\n   datapath= d/   # the data\n", "Datapath", "d/"},
    {"colour= red\ninfopath= i/", "Infopath", "i/", "config.rck line 2: unknown setting |colour=| ignored\n"},
    {"colour= datapath=\nd/", "Datapath", "d/",  // a value ending in "=" is the next keyword
     "config.rck line 2: unknown setting |colour=| ignored\n"},
    {"\n\ndatpath= d/\ninfopath= i/", "Infopath", "i/",  // a slip of the keyboard: the value stays unread
     "config.rck line 4: unknown setting |datpath=| ignored (did you mean datapath=?)\n"},
    {"Scales= 3", "Window_scale", "0", "config.rck line 2: unknown setting |Scales=| ignored (did you mean scale=?)\n"},
};

TEST_F(ConfigTest, Values) {
  for (const ValueCase& c : VALUE_CASES) {
    SCOPED_TRACE(c.body);
    restore(STARTUP);
    // The log is closed before its file is removed; a stream left open would go on writing to the
    // deleted file, and the next row would find no error.log.
    close_logs();
    std::filesystem::remove("error.log");
    write_file("config.rck", HEADER + c.body + "\n");
    configure();
    EXPECT_EQ(value_of(c.global), c.expected);
    if (*c.warning) EXPECT_EQ(read_file("error.log"), VERSION_LINE + c.warning);
    else
      EXPECT_FALSE(file_exists("error.log"));
  }
}

// A picture stem is a bare file name; a path keeps the stem there was.
TEST_F(ConfigTest, APictureStemWithAFolderIsRefused) {
  write_file("config.rck", HEADER + "picturestem= pelnor\npicturestem= ../elsewhere\n");
  configure();
  // The second line of the file is refused, so the stem from the first must still stand.
  EXPECT_STREQ(Picturestem, "pelnor");
  close_logs();
  EXPECT_NE(read_file("error.log").find("Picture name stem |../elsewhere|"), std::string::npos);
}

TEST_F(ConfigTest, PathsAreJoinedToHome) {
  // Home serves twice: it is where config.rck is looked for, and it is put in front of relative
  // paths read from that file.
  snprintf(Home, sizeof Home, "%s", "run/");
  std::filesystem::create_directory("run");
  write_file("run/config.rck", HEADER + "datapath= d/\ninfopath= i/\ninterfacefile= x.inf\ncountiesmapfile= c.map\n");
  configure();
  EXPECT_STREQ(Datapath, "run/d/");
  EXPECT_STREQ(Infopath, "run/i/");
  EXPECT_STREQ(InterfaceFile, "run/x.inf");
  EXPECT_STREQ(CountiesMapFile, "c.map");  // Datapath is put in front at start-up
}

TEST_F(ConfigTest, AbsolutePathsStandWithoutHome) {
  snprintf(Home, sizeof Home, "%s", "run/");
  std::filesystem::create_directory("run");
  write_file("run/config.rck", HEADER + "datapath= /srv/d/\ninfopath= i/\ninterfacefile= /srv/x.inf\n");
  configure();
  EXPECT_STREQ(Datapath, "/srv/d/");
  EXPECT_STREQ(Infopath, "run/i/");
  EXPECT_STREQ(InterfaceFile, "/srv/x.inf");
}

TEST_F(ConfigTest, LongestValuesFit) {
  // 79 letters and the separator make exactly 80 characters, the longest value accepted; the fatal
  // table has the same setting with 81.
  const std::string folder = std::string(79, 'd') + "/";
  write_file("config.rck", HEADER + "infopath= " + folder + "\ndatapath= " + std::string(50, 'p') +
                               "\ncountiesmapfile= " + std::string(30, 'c') + "\n");
  configure();
  EXPECT_EQ(std::string(Infopath), folder);
  // The limit also holds for the folder and map name together: 50 + 30 = 80 passes here, while 60
  // + 21 = 81 is fatal below.
  EXPECT_EQ(strlen(Datapath) + strlen(CountiesMapFile), 80u);
}

TEST_F(ConfigTest, ShippedFileIsAccepted) {
  const std::string shipped = CV_SOURCE_DIR "/data/BIN/config.rck";
  if (!file_exists(shipped)) GTEST_SKIP() << "no " << shipped;
  std::filesystem::copy_file(shipped, "config.rck");
  configure();
  // No log means that every setting in the shipped file was recognised. The map files are checked
  // because they are empty by default, so the file itself must name them.
  EXPECT_FALSE(file_exists("error.log"));
  EXPECT_STRNE(CountiesMapFile, "");
  EXPECT_STRNE(StatesMapFile, "");
}

// ---------------------------------------------------------------------------
// Fatal configurations
// ---------------------------------------------------------------------------

struct FatalCase {
  const char* name;
  std::string file;
  // The folder put into Home, with its trailing separator; empty means the working folder.
  std::string home;
  std::string stdout_text;
  std::string log;  // the error log after the version line
};

// This check concerns two settings together, so its message names no line, and the same text is
// expected on standard output and in the log.
const std::string MAP_TOO_LONG = "Map file path too long: |" + std::string(60, 'd') + std::string(21, 's') + "|\n";

const FatalCase FATAL_CASES[] = {
    {"not a database", "datapath= d/\n", "", fatal(1), "Not a Velmora database\n" + fatal(1)},
    {"wrong tag", "\ndatabase=\nZN_other\ndatapath= d/\n", "", fatal(3),
     "Database identification tag was not |ZN_config|\n" + fatal(3)},
    {"no keyword", HEADER + "# nothing set\n", "", fatal(1),
     "config.rck: no setting after its identification\n" + fatal(1)},
    {"missing value", HEADER + "video= 256\ndatapath=\n", "", fatal(3),
     "config.rck line 3: no value for datapath=\n" + fatal(3)},
    {"value over 80", HEADER + "infopath= " + std::string(81, 'i') + "\n", "", fatal(2),
     "String exceded maximum size in rd_stringhelp\nconfig.rck line 2: the value of infopath= is longer than 80 "
     "characters\n" +
         fatal(2)},
    {"Home and value over 80", HEADER + "datapath= " + std::string(76, 'd') + "\n", "home/", fatal(2, "home/"),
     "home/config.rck line 2: datapath= |" + std::string(76, 'd') +
         "| does not fit in 80 characters with |home/| before it\n" + fatal(2, "home/")},
    {"map path over 80", HEADER + "datapath= " + std::string(60, 'd') + "\nstatesmapfile= " + std::string(21, 's'), "",
     MAP_TOO_LONG, MAP_TOO_LONG},
};

TEST_F(ConfigTest, FatalConfigurations) {
  const std::string out = at("stdout.txt");
  for (const FatalCase& c : FATAL_CASES) {
    SCOPED_TRACE(c.name);
    std::filesystem::remove("error.log");
    // An empty name is no valid folder to create, so "." stands in for it and changes nothing.
    std::filesystem::create_directories(c.home.empty() ? "." : c.home);
    write_file(c.home + "config.rck", c.file);
    snprintf(Home, sizeof Home, "%s", c.home.c_str());
    // The empty pattern accepts whatever goes to standard error; the texts are compared below from
    // the files the child leaves. Standard output is redirected inside the statement, so only the
    // child's is affected, and the globals that configure sets there do not reach this process.
    EXPECT_EXIT(
        {
          stdout_to(out);
          configure();
        },
        ExitedWithCode(255), "");
    EXPECT_EQ(read_file(out), c.stdout_text);
    EXPECT_EQ(read_file("error.log"), VERSION_LINE + c.log);
  }
}

}  // namespace
