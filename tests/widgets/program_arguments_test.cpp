// Both programs' arguments: names in a byte encoding the locale cannot spell
// still reach their files, and the mistakes both programs refuse alike.
#include "widgets/program_arguments.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cstdio>

#include "platform/temp_dir.h"

namespace {

const std::string kLatin1Folder = "Men\xfc";  // "Menü" in Latin-1: not UTF-8
const std::string kLatin1File = "caf\xe9.ini";

QString ReadAll(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return QStringLiteral("<cannot be opened>");
    return QString::fromUtf8(file.readAll());
}

TEST(ArgumentText, NamesTheLocaleCannotSpellStillReachTheirFiles) {
    platform_test::TempDir top;
    top.Write(kLatin1Folder + "/plinthr.ini", "in the folder");
    top.Write(kLatin1Folder + "/" + kLatin1File, "named in Latin-1");
    const std::string folder = (top.path() / kLatin1Folder).string();

    // The folder: listed, and what lies in it opened.
    const QString folderText = widgets::ArgumentText(folder.c_str());
    ASSERT_TRUE(QFileInfo(folderText).isDir()) << folderText.toStdString();
    EXPECT_TRUE(QDir(folderText).entryList(QDir::Files).contains(QStringLiteral("plinthr.ini")));
    EXPECT_EQ(ReadAll(folderText + QStringLiteral("/plinthr.ini")),
              QStringLiteral("in the folder"));

    // A file in it, whose folder stays reachable for the bitmaps beside it.
    const QString fileText = widgets::ArgumentText((folder + "/plinthr.ini").c_str());
    EXPECT_EQ(ReadAll(fileText), QStringLiteral("in the folder"));
    EXPECT_TRUE(
        QFileInfo(QFileInfo(fileText).absolutePath() + QStringLiteral("/plinthr.ini")).isFile());

    // A file whose own name cannot be spelled.
    EXPECT_EQ(ReadAll(widgets::ArgumentText((folder + "/" + kLatin1File).c_str())),
              QStringLiteral("named in Latin-1"));

    // A file still to be written, in that folder.
    const QString newFile = widgets::ArgumentText((folder + "/out.png").c_str());
    QFile out(newFile);
    ASSERT_TRUE(out.open(QIODevice::WriteOnly)) << newFile.toStdString();
    out.close();
    EXPECT_TRUE(std::filesystem::is_regular_file(top.path() / kLatin1Folder / "out.png"));
}

TEST(ArgumentText, SpelledNamesStayAsGiven) {
    for (const char* argument :
         {"plain.ini", "Menü/plinthr.ini", "/no/such", "-", "\xf0\x9f\x8e\xb5"}) {
        SCOPED_TRACE(argument);
        EXPECT_EQ(widgets::ArgumentText(argument), QString::fromLocal8Bit(argument));
        EXPECT_EQ(widgets::NativePath(widgets::ArgumentText(argument)), argument);
    }
}

// A picture or an image still to be written, named in bytes UTF-8 cannot
// spell: what the programs create from the text has exactly those bytes.
TEST(ArgumentText, NamesStillToBeMadeKeepTheirBytes) {
    platform_test::TempDir top;
    top.Write(kLatin1Folder + "/plinthr.ini", "in the folder");
    const std::string folder = (top.path() / kLatin1Folder).string();
    const std::string plain = top.path().string();
    struct Case {
        std::string argument;
        std::string made;  // the file that must appear
    };
    const Case cases[] = {
        {folder + "/sn\xe9.png", folder + "/sn\xe9.png"},      // both in Latin-1
        {plain + "/im\xe9.iso", plain + "/im\xe9.iso"},        // the name alone
        {folder + "/half\xc3", folder + "/half\xc3"},          // a sequence cut short
        {folder + "/\xed\xb2\x80", folder + "/\xed\xb2\x80"},  // a surrogate's bytes
        {"--image=" + plain + "/j\xe9.iso", plain + "/j\xe9.iso"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.argument);
        const QString text = widgets::ArgumentText(c.argument.c_str());
        const QString value = text.mid(text.indexOf(QLatin1Char('=')) + 1);
        const std::string native = widgets::NativePath(value);
        std::FILE* file = std::fopen(native.c_str(), "w");
        ASSERT_NE(file, nullptr) << native;
        std::fputs("x", file);
        std::fclose(file);
        EXPECT_TRUE(std::filesystem::is_regular_file(c.made));
    }
}

TEST(SingleDashWord, WordsAfterOneDashAreRefusedLettersAndValuesPass) {
    struct Case {
        QStringList arguments;  // after the program's name
        const char* refused;    // the word named, or null
    };
    const Case cases[] = {
        {{"-help"}, "-help"},           {{"x.ini", "-check"}, "-check"},
        {{"-h", "-x"}, nullptr},        {{"--help", "-", "menu.ini"}, nullptr},
        {{"--", "-menu.ini"}, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.arguments.join(QLatin1Char(' ')).toStdString());
        const std::optional<QString> problem =
            widgets::SingleDashWord(QStringList{QStringLiteral("p")} + c.arguments);
        if (!c.refused) {
            EXPECT_FALSE(problem.has_value()) << problem->toStdString();
            continue;
        }
        ASSERT_TRUE(problem.has_value());
        EXPECT_EQ(*problem,
                  QStringLiteral("unknown option '%1' (a long option begins with two dashes)")
                      .arg(QLatin1String(c.refused)));
    }
}

TEST(SplitJoinedValues, OnlyTheNamedOptionsBeforeADoubleDash) {
    const QStringList split = widgets::SplitJoinedValues(
        {"p", "--edit=a=b.ini", "--other=x", "--", "--edit=y"}, {QStringLiteral("edit")});
    EXPECT_EQ(split, (QStringList{"p", "--edit", "a=b.ini", "--other=x", "--", "--edit=y"}));
}

}  // namespace
