// page-shots: draws every page of the wizard and the file location dialog in
// each of its uses into PNG files, so that a change meant to keep the looks
// can be compared with the pictures taken before it, pixel for pixel.
// Usage: page-shots OUTPUT_DIR (run with QT_QPA_PLATFORM=offscreen).
#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QTimer>
#include <cstdio>

#include "widgets/app_font.h"
#include "widgets/app_style.h"
#include "widgets/qt_host.h"
#include "widgets/runtime_dir.h"
#include "wizard/form1.h"

namespace {

template <typename T>
T* Named(QWidget& root, const char* name) {
    T* found = root.findChild<T*>(QString::fromLatin1(name));
    if (!found) {
        std::fprintf(stderr, "page-shots: no control %s\n", name);
        std::exit(1);
    }
    return found;
}

bool Save(QWidget* widget, const QString& file) {
    if (widget->grab().save(file)) return true;
    std::fprintf(stderr, "page-shots: cannot write %s\n", qPrintable(file));
    return false;
}

// Opens the dialog through the command page's action `option` and draws it
// once it is up; closing it by the frame cancels the action.
bool ShootDialog(wizard::Form1& form, const char* option, const QString& file) {
    bool saved = false;
    QTimer::singleShot(200, [&] {
        QWidget* dialog = QApplication::activeModalWidget();
        if (dialog) {
            saved = Save(dialog, file);
            dialog->close();
        }
    });
    Named<QAbstractButton>(form, option)->click();
    return saved;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fputs("usage: page-shots OUTPUT_DIR\n", stderr);
        return 2;
    }
    widgets::PrepareRuntimeDirectory();
    QApplication app(argc, argv);
    widgets::SetApplicationFont();
    widgets::SetApplicationStyle();
    const QDir out(QString::fromLocal8Bit(argv[1]));

    // A CD folder with a few bitmaps and one sub-menu, the same on every run
    // and at the same place, since the dialog's directory list shows its path.
    QDir cd(QDir::temp().filePath(QStringLiteral("plinthar-page-shots")));
    cd.removeRecursively();
    if (!cd.mkpath(QStringLiteral("."))) return 1;
    QDir::setCurrent(cd.path());
    for (const char* name : {"back.bmp", "button1.bmp", "logo.bmp"}) {
        QImage image(32, 16, QImage::Format_RGB32);
        image.fill(Qt::gray);
        image.save(cd.filePath(QString::fromLatin1(name)), "BMP");
    }
    QFile ini(cd.filePath(QStringLiteral("plinsub.ini")));
    if (!ini.open(QIODevice::WriteOnly)) return 1;
    ini.close();

    widgets::QtHost host(cd.path());
    wizard::Form1 form(host);
    form.Load();
    form.show();
    QApplication::processEvents();

    bool ok = true;
    auto* next = Named<QAbstractButton>(form, "Command1(1)");
    for (int page = 0; page <= 12; ++page) {
        if (page == 5) {
            ok &= ShootDialog(form, "Option5(0)", out.filePath(QStringLiteral("dialog_file.png")));
            ok &= ShootDialog(form, "Option5(1)",
                              out.filePath(QStringLiteral("dialog_directory.png")));
            ok &= ShootDialog(form, "Option5(4)", out.filePath(QStringLiteral("dialog_menu.png")));
        }
        QApplication::processEvents();
        ok &= Save(&form,
                   out.filePath(QStringLiteral("page_%1.png").arg(page, 2, 10, QLatin1Char('0'))));
        // One button: the add-another box is cleared on its page 8.
        if (page == 8) Named<QAbstractButton>(form, "Check1")->setChecked(false);
        if (page < 12) next->click();
    }
    form.hide();
    return ok ? 0 : 1;
}
