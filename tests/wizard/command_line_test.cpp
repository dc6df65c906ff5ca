// The command line: what the real program prints and returns for its
// arguments, without a display; which CD folder and file the arguments name;
// and the CD folder standing in for the program's directory as drive D: in
// the host, the pages and the files Finish writes.
#include "wizard/command_line.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QDir>
#include <QFileDialog>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QTest>
#include <filesystem>
#include <functional>

#include "model/program_version.h"
#include "platform/drive_table.h"
#include "platform/temp_dir.h"
#include "support/file_dialog.h"
#include "support/named.h"
#include "widgets/program_arguments.h"
#include "widgets/qt_host.h"
#include "wizard/cd_folder_dialog.h"
#include "wizard/controls/file_lists.h"
#include "wizard/form1.h"
#include "wizard/support/bitmap_bytes.h"
#include "wizard/support/scripted_host.h"
#include "wizard/support/stage_at.h"

using test_support::Named;

namespace wizard::testing {

using namespace widgets;
namespace {

namespace fs = std::filesystem;

QString Q(const fs::path& p) { return QString::fromStdString(p.string()); }

struct ProgramRun {
    int status = -1;
    QString out;
    QString err;
};

// The real program, with no display and no platform named, so that anything
// that tried to open a window would fail instead.
ProgramRun RunProgram(const QStringList& arguments, const QString& workingDirectory,
                      const std::function<void(QProcessEnvironment&)>& adjust = {}) {
    QProcess process;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
        env.remove(QLatin1String(name));
    if (adjust) adjust(env);
    process.setProcessEnvironment(env);
    process.setWorkingDirectory(workingDirectory);
    process.start(QStringLiteral(PLINTHAR_SETUP_PROGRAM), arguments);
    EXPECT_TRUE(process.waitForFinished(30000)) << "the program did not end";
    ProgramRun run;
    run.status = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    run.out = QString::fromLocal8Bit(process.readAllStandardOutput());
    run.err = QString::fromLocal8Bit(process.readAllStandardError());
    return run;
}

const QString kUsage = QStringLiteral("Usage: plinthar-setup [OPTIONS] [CD-FOLDER]");

TEST(CommandLineProgram, AnswersWithoutAWindow) {
    platform_test::TempDir cd;
    cd.Mkdir("other");
    cd.Write("plinthr.ini", "x");
    const QString work = Q(cd.path());
    struct Case {
        QStringList arguments;
        int status;
        QString out;  // the start of standard output
        QString err;  // a text standard error holds
    };
    const Case cases[] = {
        {{"--version"},
         0,
         QStringLiteral("Plinthar Graphic Setup Wizard %1\n"
                        "Copyright (c) 2026 The Plinthar Graphic developers\n"
                        "MIT License: free to use, copy, change and share, without warranty.\n")
             .arg(QLatin1String(model::kVersionText)),
         ""},
        {{"--help"}, 0, kUsage, ""},
        {{"-h", work}, 0, kUsage, ""},
        {{"--bogus"}, 2, "", "plinthar-setup: unknown option '--bogus'"},
        {{"--bogus=1", work}, 2, "", "plinthar-setup: unknown option '--bogus=1'"},
        {{"-x", work}, 2, "", "plinthar-setup: unknown option '-x'"},
        {{"-help"},
         2,
         "",
         "plinthar-setup: unknown option '-help' (a long option begins with two dashes)"},
        {{work, "-edit"}, 2, "", "unknown option '-edit'"},
        // The file after "=" is the one to edit: its folder is looked for.
        {{"--edit=gone/menu.ini"}, 2, "", "no such folder: " + work + "/gone"},
        {{"no-such-folder"}, 2, "", "plinthar-setup: no such folder: no-such-folder"},
        {{"plinthr.ini"}, 2, "", "plinthar-setup: not a folder: plinthr.ini"},
        {{work, "other"}, 2, "", "too many arguments"},
        {{"--edit", "plinthr.ini", "menu2.ini"}, 2, "", "no such folder: menu2.ini"},
        {{"--edit", ".", "other"}, 2, "", "two CD folders given: . and other"},
        {{"--edit", "a.ini", "b.ini", work}, 2, "", "too many arguments"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.arguments.join(QLatin1Char(' ')).toStdString());
        const ProgramRun run = RunProgram(c.arguments, work);
        EXPECT_EQ(run.status, c.status);
        if (c.out.isEmpty()) {
            EXPECT_EQ(run.out, QString());
        } else {
            EXPECT_TRUE(run.out.startsWith(c.out)) << run.out.toStdString();
        }
        if (c.err.isEmpty()) {
            EXPECT_EQ(run.err, QString());
        } else {
            // One line naming the mistake, one saying where the usage is.
            const QStringList lines = run.err.split(QLatin1Char('\n'));
            ASSERT_EQ(lines.size(), 3) << run.err.toStdString();
            EXPECT_TRUE(lines[0].contains(c.err)) << run.err.toStdString();
            EXPECT_EQ(lines[1], QStringLiteral("Try 'plinthar-setup --help'."));
            EXPECT_EQ(lines[2], QString());
        }
    }
}

TEST(CommandLineProgram, WithoutADisplaySaysWhatIsNeeded) {
    platform_test::TempDir cd;
    const QString work = Q(cd.path());
    struct Case {
        const char* display;  // null: not set
        const char* why;
    };
    for (const Case& c : {Case{nullptr, "no display is set"},
                          Case{":93", "the display :93 could not be reached"}}) {
        SCOPED_TRACE(c.why);
        const ProgramRun run = RunProgram({work}, work, [&](QProcessEnvironment& env) {
            if (c.display) env.insert(QStringLiteral("DISPLAY"), QLatin1String(c.display));
        });
        EXPECT_EQ(run.status, 1);
        EXPECT_TRUE(run.err.contains(QLatin1String(c.why))) << run.err.toStdString();
        EXPECT_TRUE(run.err.contains(QLatin1String("xvfb-run -a plinthar-setup")))
            << run.err.toStdString();
        EXPECT_FALSE(run.err.contains(QLatin1String("Reinstalling"))) << run.err.toStdString();
    }
}

TEST(CommandLineProgram, StartsWithoutRuntimeDirectoryNoise) {
    // Outside a desktop session no runtime directory is set; the program
    // makes a private one instead of warning on every start.
    platform_test::TempDir cd;
    platform_test::TempDir tmp;
    cd.Write("back.bmp", "BM");
    const ProgramRun run = RunProgram({Q(cd.path())}, Q(cd.path()), [&](QProcessEnvironment& env) {
        env.remove(QStringLiteral("XDG_RUNTIME_DIR"));
        env.insert(QStringLiteral("TMPDIR"), Q(tmp.path()));
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        env.insert(QStringLiteral("PLINTHAR_EXIT_AFTER_EXPOSE"), QStringLiteral("1"));
    });
    EXPECT_EQ(run.status, 0);
    EXPECT_FALSE(run.err.contains(QLatin1String("XDG_RUNTIME_DIR"))) << run.err.toStdString();
    bool privateDirectory = false;
    for (const auto& entry : fs::directory_iterator(tmp.path())) {
        if (entry.path().filename().string().rfind("runtime-", 0) != 0) continue;
        privateDirectory = (entry.status().permissions() & fs::perms::all) == fs::perms::owner_all;
    }
    EXPECT_TRUE(privateDirectory) << "no runtime directory of mode 0700 in TMPDIR";
}

// Which folder and file the arguments name, and the options they set.
TEST(CommandLineParse, FoldersAndFiles) {
    platform_test::TempDir top;
    const fs::path cd = top.Mkdir("cd");
    top.Mkdir("cd/SETUP");
    top.Write("cd/plin2.ini", "x");
    fs::create_directory_symlink(cd, top.path() / "link");
    const QString work = Q(top.path());
    const QString cdPath = Q(cd);

    struct Case {
        QStringList arguments;
        QString cdFolder;
        bool edit;
        QString editFile;
        bool chooseFolder;
    };
    const Case cases[] = {
        {{}, "", false, "", false},
        {{"cd"}, cdPath, false, "", false},
        {{Q(cd / "SETUP" / "..")}, cdPath, false, "", false},
        // Links resolved, as the working directory is.
        {{"link"}, cdPath, false, "", false},
        {{"--edit", "cd"}, cdPath, true, "", false},
        {{"cd", "--edit"}, cdPath, true, "", false},
        {{"--edit", "cd/plin2.ini", "cd/SETUP"},
         cdPath + "/SETUP",
         true,
         cdPath + "/plin2.ini",
         false},
        {{"--edit", "cd/SETUP", "cd/plin2.ini"},
         cdPath + "/SETUP",
         true,
         cdPath + "/plin2.ini",
         false},
        // A file alone: its folder is the CD folder, also when it does not
        // exist yet (the wizard then says it cannot be read).
        {{"--edit", "cd/plin2.ini"}, cdPath, true, cdPath + "/plin2.ini", false},
        {{"--edit", "link/menu9.ini"}, cdPath, true, work + "/link/menu9.ini", false},
        // A bare name beside a folder is a file of that folder; alone, a
        // file of the working directory, which is then the CD folder.
        {{"--edit", "plin2.ini", "cd"}, cdPath, true, "plin2.ini", false},
        {{"--edit", "plin9.ini"}, Q(fs::canonical(top.path())), true, work + "/plin9.ini", false},
        {{"--choose-folder", "--edit", "plin2.ini"}, "", true, "plin2.ini", true},
        {{"--choose-folder"}, "", false, "", true},
        {{"--choose-folder", "--edit", "cd"}, cdPath, true, "", true},
        {{"--", "cd"}, cdPath, false, "", false},
        // The file joined to the option, as well as after it.
        {{"--edit=cd/plin2.ini", "cd/SETUP"},
         cdPath + "/SETUP",
         true,
         cdPath + "/plin2.ini",
         false},
        {{"--edit=plin2.ini", "cd"}, cdPath, true, "plin2.ini", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.arguments.join(QLatin1Char(' ')).toStdString());
        const CommandLine line =
            ParseCommandLine(QStringList{QStringLiteral("plinthar-setup")} + c.arguments, work);
        ASSERT_EQ(line.outcome, CommandLine::Outcome::Run) << line.text.toStdString();
        EXPECT_EQ(line.cdFolder, c.cdFolder);
        EXPECT_EQ(line.edit, c.edit);
        EXPECT_EQ(line.editFile, c.editFile);
        EXPECT_EQ(line.chooseFolder, c.chooseFolder);
    }
}

TEST(CommandLineParse, AFileInAFolderThatDoesNotExist) {
    platform_test::TempDir top;
    const CommandLine line =
        ParseCommandLine({"plinthar-setup", "--edit", "gone/plinthr.ini"}, Q(top.path()));
    EXPECT_EQ(line.outcome, CommandLine::Outcome::Error);
    EXPECT_EQ(ExitStatus(line.outcome), 2);
    EXPECT_TRUE(line.text.contains(QLatin1String("no such folder: ") + Q(top.path() / "gone")))
        << line.text.toStdString();
}

// The working directory for one test.
class InDirectory {
  public:
    explicit InDirectory(const fs::path& dir) : saved_(QDir::currentPath()) {
        EXPECT_TRUE(QDir::setCurrent(Q(dir)));
    }
    ~InDirectory() { QDir::setCurrent(saved_); }

  private:
    QString saved_;
};

TEST(CommandLineHost, TheCdFolderIsDriveD) {
    platform_test::TempDir cd;
    platform_test::TempDir elsewhere;
    const fs::path sub = cd.Mkdir("SETUP");
    const fs::path cdPath = fs::canonical(cd.path());
    struct Case {
        fs::path working;
        std::string currentDirectory;
    };
    // Started elsewhere, the program behaves as if started in the CD folder;
    // started inside it, the working directory stands.
    for (const Case& c :
         {Case{elsewhere.path(), "D:\\"}, Case{cd.path(), "D:\\"}, Case{sub, "D:\\SETUP"}}) {
        SCOPED_TRACE(c.working.string());
        const InDirectory in(c.working);
        const QtHost host(Q(cdPath));
        EXPECT_EQ(host.programDirectory(), QStringLiteral("D:\\"));
        ASSERT_NE(host.drives().find('D'), nullptr);
        EXPECT_EQ(host.drives().find('D')->root, cdPath);
        EXPECT_EQ(host.drives().currentDrive(), 'D');
        EXPECT_EQ(host.drives().currentDirectory('D'), c.currentDirectory);
    }
    // Without a CD folder, a program run from its build (as this one) stands
    // in none: the working directory is D:, and current.
    const InDirectory in(elsewhere.path());
    const QtHost host;
    EXPECT_EQ(host.drives().find('D')->root, fs::canonical(elsewhere.path()));
    EXPECT_EQ(host.drives().currentDrive(), 'D');
}

// A CD folder named in an encoding the locale cannot spell (Latin-1 on a
// UTF-8 system) is opened: drive D: reaches its files.
TEST(CommandLineHost, ACdFolderNamedInLatin1IsDriveD) {
    platform_test::TempDir top;
    platform_test::TempDir elsewhere;
    top.Write("Men\xfc/back.bmp", "BM");
    const std::string folder = (top.path() / "Men\xfc").string();
    const CommandLine line = ParseCommandLine(
        {QStringLiteral("plinthar-setup"), widgets::ArgumentText(folder.c_str())}, Q(top.path()));
    ASSERT_EQ(line.outcome, CommandLine::Outcome::Run) << line.text.toStdString();
    const InDirectory in(elsewhere.path());
    const QtHost host(line.cdFolder);
    const std::optional<fs::path> back = host.drives().toNative("D:\\back.bmp");
    ASSERT_TRUE(back.has_value());
    EXPECT_TRUE(fs::is_regular_file(*back)) << back->string();
    EXPECT_TRUE(fs::equivalent(*back, top.path() / "Men\xfc" / "back.bmp"));
}

// The wizard on the host's drives over a CD folder: its lists, its
// proposals, its help file and Finish's copies and file all lie there.
TEST(CommandLineHost, TheWizardWorksInTheCdFolder) {
    platform_test::TempDir cd;
    platform_test::TempDir art;
    platform_test::TempDir elsewhere;
    const std::string bitmap = BitmapBytes({40, 2, 2, false, true});
    cd.Write("a.bmp", bitmap);
    cd.Write("main.bmp", bitmap);
    art.Write("playu.bmp", bitmap);
    art.Write("playd.bmp", bitmap);

    const InDirectory in(elsewhere.path());
    QtHost real(Q(fs::canonical(cd.path())));
    ScriptedHost host;
    host.driveTable = &real.drives();
    host.files = &real.fileSystem();
    host.programDir = real.programDirectory();
    QApplication::setQuitOnLastWindowClosed(false);
    Form1 form(host);
    form.Load();

    Named<QPushButton>(form, QStringLiteral("Command1(1)"))->click();
    EXPECT_EQ(Named<DirList>(form, QStringLiteral("Dir1"))->path(), QStringLiteral("D:\\"));
    EXPECT_EQ(Named<DriveList>(form, QStringLiteral("Drive1"))->drive().toUpper(),
              QStringLiteral("D:"));
    EXPECT_EQ(Named<FileList>(form, QStringLiteral("File1"))->listCount(), 2);
    EXPECT_EQ(Named<QLineEdit>(form, QStringLiteral("Text1"))->text(), QStringLiteral("main.bmp"));
    EXPECT_EQ(Named<QLineEdit>(form, QStringLiteral("Text3"))->text(), QStringLiteral("a.bmp"));
    EXPECT_EQ(form.helpFile(), QStringLiteral("D:\\\\Plinhelp.hlp"));
    EXPECT_EQ(real.drives().toNative(form.helpFile().toStdString()),
              fs::canonical(cd.path()) / "Plinhelp.hlp");

    // Button 1 from the art folder on C:, then on to Finish.
    for (int i = 0; i < 3; ++i) Named<QPushButton>(form, QStringLiteral("Command1(1)"))->click();
    const auto artOnC = real.drives().toDrivePath(fs::canonical(art.path()));
    ASSERT_TRUE(artOnC);
    Named<DirList>(form, QStringLiteral("Dir2"))->setPath(QString::fromStdString(*artOnC));
    Named<FileList>(form, QStringLiteral("File2"))->setListIndex(0);
    ASSERT_EQ(Named<QLineEdit>(form, QStringLiteral("Text3"))->text(), QStringLiteral("playd.bmp"));
    Named<QLineEdit>(form, QStringLiteral("Text3"))->setText(QStringLiteral("playu.bmp"));
    for (int i = 0; i < 4; ++i) Named<QPushButton>(form, QStringLiteral("Command1(1)"))->click();
    Named<QCheckBox>(form, QStringLiteral("Check1"))->setChecked(false);
    for (int i = 0; i < 4; ++i) Named<QPushButton>(form, QStringLiteral("Command1(1)"))->click();
    ASSERT_EQ(StageAt(form), 12);
    Named<QPushButton>(form, QStringLiteral("Command7"))->click();
    EXPECT_EQ(host.messageTexts().value(0), QStringLiteral("Menu successfully created and saved."));
    for (const char* name : {"plinthr.ini", "playu.bmp", "playd.bmp"})
        EXPECT_TRUE(fs::exists(cd.path() / name)) << name;
    EXPECT_TRUE(fs::is_empty(elsewhere.path()));
}

// --choose-folder: the toolkit's folder dialog, driven by keys.
class ChooseFolderTest : public ::testing::Test {
  protected:
    // Acts on the dialog once it is open, then returns what it answered.
    std::optional<QString> Choose(const QString& start,
                                  const std::function<void(QFileDialog*)>& act) {
        std::optional<QString> chosen;
        EXPECT_TRUE(
            test_support::WithFileDialog([&] { chosen = ChooseCdFolder(nullptr, start); }, act))
            << "the dialog never opened";
        return chosen;
    }
};

TEST_F(ChooseFolderTest, TypedFolderIsChosenAndCancelChoosesNothing) {
    platform_test::TempDir top;
    const fs::path cd = top.Mkdir("My CD");
    const std::optional<QString> chosen = Choose(Q(top.path()), [](QFileDialog* dialog) {
        EXPECT_EQ(dialog->objectName(), QStringLiteral("ChooseCdFolder"));
        auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        ASSERT_NE(name, nullptr);
        name->setFocus();
        QTest::keyClicks(name, QStringLiteral("My CD"));
        QTest::keyClick(name, Qt::Key_Return);
    });
    EXPECT_EQ(chosen, Q(fs::canonical(cd)));

    const std::optional<QString> cancelled =
        Choose(Q(top.path()), [](QFileDialog* dialog) { QTest::keyClick(dialog, Qt::Key_Escape); });
    EXPECT_FALSE(cancelled.has_value());
}

}  // namespace
}  // namespace wizard::testing
