/*
 * Checks that measuring a bitmap agrees with loading it, that results are reused between calls,
 * and that this reuse does not swallow problem reports. Each test fills its own CdFolder first,
 * then asks about the files in it. Two tests call BitmapMeasures directly; the last goes through
 * CheckMenu and sees only the report.
 */
#include "preview/check/bitmap_measures.h"

#include <gtest/gtest.h>

#include "preview/check/menu_check.h"
#include "preview/drawing/decoded_bitmaps.h"
#include "support/cd_folder.h"

namespace {

using preview::testing::CdFolder;
using preview::testing::SimpleFit;
using preview::testing::SimpleMenu;

// The header gives what decoding gives: the size of a good bitmap, and the
// same words for one that cannot be used.
TEST(BitmapMeasures, AgreeWithDecodingOnSizesAndProblems) {
    CdFolder cd;
    cd.bitmap(QStringLiteral("good.bmp"), {37, 11}, Qt::red);
    cd.write(QStringLiteral("empty.bmp"), "");
    cd.write(QStringLiteral("gif.bmp"), "GIF89a not a bitmap");
    cd.write(QStringLiteral("sub/in.bmp"), "");
    preview::BitmapMeasures measures;
    // The expected values come from LoadBitmapFile, so a change in its wording or name handling
    // must be matched by measure().
    for (const char* name :
         {"good.bmp", "GOOD.BMP", "empty.bmp", "gif.bmp", "absent.bmp", "sub\\in.bmp", ""}) {
        SCOPED_TRACE(name);
        const preview::BitmapFile loaded = preview::LoadBitmapFile(cd.path(), name);
        const preview::BitmapFile measured = measures.measure(cd.path(), name);
        EXPECT_EQ(measured.name, loaded.name);
        EXPECT_EQ(measured.found, loaded.found);
        EXPECT_EQ(measured.problem.toStdString(), loaded.problem.toStdString());
        EXPECT_EQ(measured.size, loaded.size);
        // Measuring yields no pixels, even for good.bmp.
        EXPECT_EQ(measured.image, nullptr);
    }
    // A fixed size is needed here because the loop would also pass if both sides were wrong in the
    // same way.
    EXPECT_EQ(measures.measure(cd.path(), QStringLiteral("good.bmp")).size, QSize(37, 11));
}

// However many menus and spellings name a file, it is opened once.
TEST(BitmapMeasures, MeasureEachFileOnce) {
    CdFolder cd;
    cd.bitmap(QStringLiteral("back.bmp"), {300, 200}, Qt::blue);
    cd.write(QStringLiteral("bad.bmp"), "BM");
    preview::BitmapMeasures measures;
    for (int menu = 0; menu < 3; ++menu)
        for (const char* name : {"back.bmp", "BACK.BMP", "Back.bmp", "bad.bmp", "missing.bmp"})
            measures.measure(cd.path(), name);
    // Of 15 calls, the three spellings of back.bmp count once, bad.bmp once although unusable, and
    // missing.bmp not at all: 1 + 1 + 0 = 2.
    EXPECT_EQ(measures.filesMeasured(), 2);
}

// A shared bitmap that cannot be used is still each menu's problem.
TEST(BitmapMeasures, ASharedBadBitmapIsReportedForEveryMenuThatNamesIt) {
    CdFolder cd;
    cd.menu(QStringLiteral("plinthr.ini"), SimpleMenu({"plin2.ini"}), SimpleFit());
    cd.menu(QStringLiteral("plin2.ini"), SimpleMenu({""}), SimpleFit());
    cd.bitmap(QStringLiteral("b1u.bmp"), {60, 20}, Qt::red);
    cd.write(QStringLiteral("back.bmp"), "GIF89a not a bitmap");
    const preview::CheckReport report = preview::CheckMenu(cd.file(QStringLiteral("plinthr.ini")));
    // ASSERT rather than EXPECT, since the indexing below needs both entries. The starting menu's
    // problem comes first.
    ASSERT_EQ(report.problems.size(), 2);
    EXPECT_TRUE(report.problems[0].startsWith(
        QStringLiteral("plinthr.ini: background bitmap \"back.bmp\" cannot be read as a bitmap")));
    EXPECT_TRUE(report.problems[1].startsWith(
        QStringLiteral("plin2.ini: background bitmap \"back.bmp\" cannot be read as a bitmap")));
}

}  // namespace
