// Writes a small demo CD into a folder: a background whose name the wizard
// proposes ("back.bmp"), three buttons, each with its down and over variants
// ("playu.bmp", "playd.bmp", "playo.bmp"), and a sub-menu, "plinmore.ini",
// for a button's command to open. With --example-menu also "plinthr.ini", the
// menu that the README's example makes in the wizard, composed as Finish
// composes it.
//   make-demo-cd [--example-menu] FOLDER   (--help for the usage)
#include <QDir>
#include <QFile>
#include <QFont>
#include <QGuiApplication>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QRadialGradient>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "model/layout_fit.h"
#include "model/menu_definition.h"
#include "model/menu_limits.h"
#include "model/menu_model.h"
#include "model/program_version.h"
#include "platform/standard_output.h"
#include "widgets/runtime_dir.h"

namespace {

bool Save(const QImage& image, const QDir& dir, const QString& name) {
    const QString path = dir.filePath(name);
    if (!image.convertToFormat(QImage::Format_RGB888).save(path, "BMP")) {
        std::fprintf(stderr, "make-demo-cd: cannot write %s\n", qPrintable(path));
        return false;
    }
    return true;
}

constexpr int kBackWidth = 400;
constexpr int kBackHeight = 300;
constexpr int kButtonWidth = 110;
constexpr int kButtonHeight = 30;
// The background's colour at its foot, where the buttons stand, and round
// the buttons' rounded corners.
const QColor kButtonGround(176, 196, 226);

// Plain where the wizard puts the accessory text, which starts 16 pixels in
// from the top left whichever way the buttons stand: the disc's name sits in
// the bottom margin, below every button and every text.
QImage Background() {
    QImage image(kBackWidth, kBackHeight, QImage::Format_RGB32);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    // Light, so that the wizard's default black text reads on it.
    QLinearGradient sky(0, 0, 0, kBackHeight);
    sky.setColorAt(0.0, QColor(236, 242, 252));
    sky.setColorAt(0.5, kButtonGround);
    sky.setColorAt(1.0, kButtonGround);
    p.fillRect(image.rect(), sky);
    QRadialGradient glow(110, 120, 140);
    glow.setColorAt(0.0, QColor(255, 255, 255, 120));
    glow.setColorAt(1.0, QColor(255, 255, 255, 0));
    p.fillRect(image.rect(), glow);
    QFont name(QStringLiteral("Liberation Sans"));
    name.setPixelSize(11);
    name.setBold(true);
    p.setFont(name);
    p.setPen(QColor(60, 80, 130));
    p.drawText(QRect(16, kBackHeight - 15, 240, 14), Qt::AlignLeft | Qt::AlignVCenter,
               QStringLiteral("Demo CD \u2013 a sample disc for the setup wizard"));
    return image;
}

// state 0 up, 1 down (pressed, darker and shifted), 2 over (lit).
QImage Button(const QString& label, int state) {
    QImage image(kButtonWidth, kButtonHeight, QImage::Format_RGB32);
    image.fill(kButtonGround);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    const QColor face = state == 1   ? QColor(120, 86, 20)
                        : state == 2 ? QColor(250, 200, 70)
                                     : QColor(200, 150, 40);
    QLinearGradient g(0, 0, 0, 30);
    g.setColorAt(0.0, face.lighter(state == 1 ? 100 : 130));
    g.setColorAt(1.0, face.darker(140));
    p.setBrush(g);
    p.setPen(QPen(face.darker(200), 1));
    p.drawRoundedRect(QRectF(1.5, 1.5, 107, 27), 8, 8);
    QFont font(QStringLiteral("Liberation Sans"));
    font.setPixelSize(14);
    font.setBold(true);
    p.setFont(font);
    p.setPen(state == 1 ? QColor(230, 220, 200) : QColor(40, 24, 6));
    p.drawText(QRect(state == 1 ? 1 : 0, state == 1 ? 1 : 0, 110, 30), Qt::AlignCenter, label);
    return image;
}

model::ButtonEntry DemoButton(const char* image, const char* command, bool closes,
                              const char* description) {
    model::ButtonEntry b;
    b.ImageDir = "D:\\";
    b.ImageFile = image;
    b.Command = command;
    b.ExitFlag = closes ? 1 : 0;
    b.Description = description;
    return b;
}

// A menu of the demo's bitmaps in a column, with the wizard's defaults for
// what the example leaves alone, composed and placed as Finish does it.
bool WriteMenu(const QDir& dir, const QString& name, model::MenuSetup menu) {
    menu.BackgroundDir = "D:\\";
    menu.BackgroundFile = "back.bmp";
    menu.Format = {10.0f, false, false, false, 0, 0, 0};
    menu.IniName = name.toStdString();
    const std::vector<model::BitmapSize> sizes(
        menu.Buttons.size(), {static_cast<float>(kButtonWidth), static_cast<float>(kButtonHeight)});
    const model::LayoutFit fit =
        model::FitLayout(true, menu.Gap, sizes,
                         {static_cast<float>(kBackWidth), static_cast<float>(kBackHeight)}, {});
    const std::string bytes =
        model::ComposeMenuDefinition(menu, fit, model::ThisProgram(), ".").bytes;
    QFile file(dir.filePath(name));
    if (!file.open(QIODevice::WriteOnly) ||
        file.write(bytes.data(), static_cast<qint64>(bytes.size())) !=
            static_cast<qint64>(bytes.size())) {
        std::fprintf(stderr, "make-demo-cd: cannot write %s\n", qPrintable(file.fileName()));
        return false;
    }
    return true;
}

bool WriteSubMenu(const QDir& dir) {
    model::MenuSetup menu;
    menu.Caption = "Demo CD - More";
    menu.DefaultText = "A sub-menu of the demo CD.";
    menu.Buttons = {DemoButton("quitu.bmp", "", true, "Back to the first menu")};
    return WriteMenu(dir, QStringLiteral("plinmore.ini"), menu);
}

// The README's example: button 1 runs \SETUP\SETUP.EXE and closes the menu,
// button 2 opens the sub-menu, button 3 is an exit button.
bool WriteExampleMenu(const QDir& dir) {
    model::MenuSetup menu;
    menu.Caption = "Demo CD";
    menu.DefaultText = "Welcome to the demo CD.";
    menu.Buttons = {DemoButton("playu.bmp", "\\SETUP\\SETUP.EXE", true, "Installs the program"),
                    DemoButton("infou.bmp", "plinmore.ini", false, "More about this CD"),
                    DemoButton("quitu.bmp", "", true, "Leave the menu")};
    return WriteMenu(
        dir,
        QString::fromUtf8(model::kDefaultDefinitionName.data(),
                          static_cast<qsizetype>(model::kDefaultDefinitionName.size())),
        menu);
}

constexpr const char* kUsage =
    "Usage: make-demo-cd [--example-menu] FOLDER\n"
    "\n"
    "Writes a small demo CD into FOLDER, made if need be: a background\n"
    "(back.bmp), three buttons with their down and over images, and a sub-menu\n"
    "(plinmore.ini) for a button's command to open.\n"
    "\n"
    "Options:\n"
    "  --example-menu  Also write plinthr.ini, the menu of the README's example,\n"
    "                  composed as the wizard's Finish composes it.\n"
    "  -h, --help      Print this text and end.\n";

struct Arguments {
    bool help = false;
    bool example = false;
    const char* folder = nullptr;
    std::string problem;  // a mistake in them, or empty
};

// An option it does not know is refused, not taken for the folder's name
// ("./-x" or "-- -x" names such a folder), and is a mistake even beside
// --help, as the programs' parser has it; the folders count only without it.
Arguments ReadArguments(int argc, char** argv) {
    Arguments a;
    bool options = true;
    int folders = 0;
    for (int i = 1; i < argc; ++i) {
        const char* arg = argv[i];
        if (options && std::strcmp(arg, "--") == 0) {
            options = false;
        } else if (options && (std::strcmp(arg, "--help") == 0 || std::strcmp(arg, "-h") == 0)) {
            a.help = true;
        } else if (options && std::strcmp(arg, "--example-menu") == 0) {
            a.example = true;
        } else if (options && arg[0] == '-' && arg[1] != '\0') {
            if (a.problem.empty()) a.problem = std::string("unknown option '") + arg + "'";
        } else if (++folders == 1) {
            a.folder = arg;
        }
    }
    if (a.problem.empty() && !a.help && folders != 1)
        a.problem = folders == 0 ? "no FOLDER given" : "only one FOLDER can be given";
    return a;
}

}  // namespace

int main(int argc, char** argv) {
    const Arguments arguments = ReadArguments(argc, argv);
    if (!arguments.problem.empty()) {
        std::fprintf(stderr, "make-demo-cd: %s\nTry 'make-demo-cd --help'.\n",
                     arguments.problem.c_str());
        return 2;
    }
    if (arguments.help) {
        std::fputs(kUsage, stdout);
        return platform::CloseStandardOutput("make-demo-cd") ? 0 : 1;
    }
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    widgets::PrepareRuntimeDirectory();
    // The arguments are the tool's own: the toolkit is given none of them.
    int toolkitArgc = 1;
    QGuiApplication app(toolkitArgc, argv);
    const bool example = arguments.example;
    const char* folder = arguments.folder;
    QDir dir(QString::fromLocal8Bit(folder));
    if (!dir.mkpath(QStringLiteral("."))) {
        std::fprintf(stderr, "make-demo-cd: cannot create %s\n", folder);
        return 1;
    }
    bool ok = Save(Background(), dir, QStringLiteral("back.bmp"));
    const struct {
        const char* stem;
        const char* label;
    } buttons[] = {{"play", "Play"}, {"info", "Read Me"}, {"quit", "Quit"}};
    const char suffix[3] = {'u', 'd', 'o'};
    for (const auto& b : buttons) {
        for (int state = 0; state < 3; ++state) {
            ok = Save(Button(QString::fromLatin1(b.label), state), dir,
                      QStringLiteral("%1%2.bmp").arg(QLatin1String(b.stem)).arg(suffix[state])) &&
                 ok;
        }
    }
    ok = WriteSubMenu(dir) && ok;
    if (example) ok = WriteExampleMenu(dir) && ok;
    return ok ? 0 : 1;
}
