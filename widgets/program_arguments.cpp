#include "widgets/program_arguments.h"

#include <fcntl.h>
#include <unistd.h>

#include <QByteArray>
#include <QCommandLineParser>

#include "model/program_version.h"

namespace widgets {

namespace {

const QString kDoubleDash = QStringLiteral("--");

bool Spelled(const QByteArray& bytes, const QString& text) { return text.toLocal8Bit() == bytes; }

// "/proc/self/fd/N" for an open descriptor of `path`, or nothing.
std::optional<QString> DescriptorPath(const QByteArray& path) {
    const int fd = ::open(path.constData(), O_PATH | O_CLOEXEC);
    if (fd < 0) return std::nullopt;
    return QStringLiteral("/proc/self/fd/%1").arg(fd);
}

}  // namespace

QString ArgumentText(const char* bytes) {
    const QByteArray b(bytes);
    QString text = QString::fromLocal8Bit(b);
    if (Spelled(b, text)) return text;
    // The folder's descriptor with the name after it keeps the folder that
    // holds a file reachable too, where the bitmaps beside a menu lie.
    const qsizetype slash = b.lastIndexOf('/');
    const QByteArray name = slash < 0 ? b : b.mid(slash + 1);
    const QString nameText = QString::fromLocal8Bit(name);
    if (!name.isEmpty() && Spelled(name, nameText)) {
        const QByteArray folder = slash < 0 ? QByteArray(".") : slash == 0 ? "/" : b.left(slash);
        if (const std::optional<QString> reached = DescriptorPath(folder))
            return *reached + QLatin1Char('/') + nameText;
    }
    // The name itself cannot be spelled: the descriptor of what it names.
    return DescriptorPath(b).value_or(text);
}

QStringList ProgramArguments(int argc, char** argv) {
    QStringList arguments;
    for (int i = 0; i < argc; ++i) arguments << ArgumentText(argv[i]);
    return arguments;
}

std::optional<QString> SingleDashWord(const QStringList& arguments) {
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        const QString& a = arguments[i];
        if (a == kDoubleDash) break;
        if (a.size() > 2 && a.startsWith(QLatin1Char('-')) && !a.startsWith(kDoubleDash)) {
            return QStringLiteral("unknown option '%1' (a long option begins with two dashes)")
                .arg(a);
        }
    }
    return std::nullopt;
}

QStringList SplitJoinedValues(const QStringList& arguments, const QStringList& names) {
    QStringList out;
    bool options = true;
    for (const QString& a : arguments) {
        if (a == kDoubleDash) options = false;
        const qsizetype equals = options && a.startsWith(kDoubleDash) ? a.indexOf('=') : -1;
        if (equals > 2 && names.contains(a.mid(2, equals - 2))) {
            out << a.left(equals) << a.mid(equals + 1);
        } else {
            out << a;
        }
    }
    return out;
}

QString ParserProblem(const QCommandLineParser& parser, const QStringList& arguments) {
    const QStringList unknown = parser.unknownOptionNames();
    if (!unknown.isEmpty()) {
        const QString& name = unknown.front();
        for (qsizetype i = 1; i < arguments.size(); ++i) {
            const QString& a = arguments[i];
            if (a == kDoubleDash) break;
            if (a == QLatin1Char('-') + name || a == kDoubleDash + name ||
                a.startsWith(kDoubleDash + name + QLatin1Char('=')))
                return QStringLiteral("unknown option '%1'").arg(a);
        }
    }
    QString problem = parser.errorText();  // "Missing value after '--snapshot'."
    if (problem.endsWith(QLatin1Char('.'))) problem.chop(1);
    if (!problem.isEmpty()) problem[0] = problem[0].toLower();
    return problem;
}

QString VersionText(const QString& title) {
    return QStringLiteral(
               "%1 %2\n"
               "Copyright (c) 2026 The Plinthar Graphic developers\n"
               "MIT License: free to use, copy, change and share, without warranty.\n")
        .arg(title, QLatin1String(model::kVersionText));
}

QString ProblemLine(const QString& program, const QString& problem) {
    return QStringLiteral("%1: %2\n")
        .arg(program, QString(problem).replace(QLatin1Char('\n'), QLatin1Char(' ')));
}

QString UsageError(const QString& program, const QString& problem) {
    return ProblemLine(program, problem) + QStringLiteral("Try '%1 --help'.\n").arg(program);
}

}  // namespace widgets
