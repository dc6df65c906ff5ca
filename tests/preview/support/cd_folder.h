#pragma once
// A CD folder in a temporary directory for the preview's tests: solid-colour
// bitmaps of chosen sizes, menu files composed from records or copied from
// the golden files, and any other file.

#include <gtest/gtest.h>

#include <QColor>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <QTest>
#include <ostream>
#include <string>

#include "model/layout_fit.h"
#include "model/menu_definition.h"
#include "model/menu_model.h"

// Failures show texts as texts.
inline void PrintTo(const QString& text, std::ostream* os) {
    *os << '"' << text.toStdString() << '"';
}

namespace preview::testing {

// Lets events run until `done` holds, for at most two seconds.
template <typename F>
bool Eventually(F done) {
    return QTest::qWaitFor(done, 2000);
}

class CdFolder {
  public:
    CdFolder() { EXPECT_TRUE(dir_.isValid()); }

    QString path() const { return dir_.path(); }
    QString file(const QString& name) const { return QDir(dir_.path()).filePath(name); }

    // A 24-bit bitmap of `size` filled with `colour`.
    void bitmap(const QString& name, QSize size, QColor colour) const {
        QImage image(size, QImage::Format_RGB888);
        image.fill(colour);
        ASSERT_TRUE(image.save(file(name), "BMP")) << name.toStdString();
    }

    void write(const QString& name, const QByteArray& bytes) const {
        QDir().mkpath(QFileInfo(file(name)).absolutePath());
        QFile f(file(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly)) << name.toStdString();
        f.write(bytes);
    }

    void copyGolden(const QString& golden, const QString& name) const {
        QFile in(QStringLiteral(PLINTHAR_TEST_DATA "/") + golden);
        ASSERT_TRUE(in.open(QIODevice::ReadOnly));
        write(name, in.readAll());
    }

    // The file the wizard would write for `menu` placed by `fit`.
    void menu(const QString& name, const model::MenuSetup& menu,
              const model::LayoutFit& fit) const {
        const std::string bytes =
            model::ComposeMenuDefinition(menu, fit, {"Plinthar Graphic Setup Wizard", 4, 0, 1}, ".")
                .bytes;
        write(name, QByteArray::fromStdString(bytes));
    }

  private:
    QTemporaryDir dir_;
};

// A menu of `buttons` vertical buttons, each named "b<k>u.bmp" with the
// command `commands[k-1]`, on "back.bmp"; the block's top left at (200, 20).
inline model::MenuSetup SimpleMenu(const std::vector<std::string>& commands) {
    model::MenuSetup m;
    m.BackgroundFile = "back.bmp";
    m.Caption = "Simple";
    m.DefaultText = "Default";
    m.Format.FontSize = 10;
    for (std::size_t k = 1; k <= commands.size(); ++k)
        m.Buttons.push_back({"", "b" + std::to_string(k) + "u.bmp", commands[k - 1], "", 0,
                             "Description " + std::to_string(k)});
    return m;
}

inline model::LayoutFit SimpleFit() {
    model::LayoutFit f;
    f.Gap = 4;
    f.ButtonsTop = 20;
    f.ButtonsLeft = 200;
    f.CornerLeft = 268;
    f.CornerRight = 292;
    f.TextRight = 184;
    f.TextBottom = 184;
    return f;
}

// The bitmaps of SimpleMenu on a 300 x 200 background: every button 60 x 20.
inline void SimpleBitmaps(const CdFolder& cd, int buttons) {
    cd.bitmap(QStringLiteral("back.bmp"), {300, 200}, QColor(10, 20, 30));
    for (int k = 1; k <= buttons; ++k)
        cd.bitmap(QStringLiteral("b%1u.bmp").arg(k), {60, 20}, QColor(200, 0, 0));
}

// A healthy menu: two buttons, the first running \SETUP\SETUP.EXE, which
// is on the CD, the second an exit button.
inline void HealthyMenu(const CdFolder& cd) {
    cd.menu(QStringLiteral("plinthr.ini"), SimpleMenu({"\\SETUP\\SETUP.EXE", ""}), SimpleFit());
    SimpleBitmaps(cd, 2);
    cd.write(QStringLiteral("SETUP/SETUP.EXE"), "MZ");
}

// What a command without a window answered.
struct Ran {
    int status = 0;
    QString out, err;
};

}  // namespace preview::testing
