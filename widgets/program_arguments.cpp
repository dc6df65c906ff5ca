#include "widgets/program_arguments.h"

#include <fcntl.h>
#include <unistd.h>

#include <QByteArray>
#include <QCommandLineParser>
#include <QDir>
#include <filesystem>

#include "model/program_version.h"

namespace widgets {

namespace {

const QString kDoubleDash = QStringLiteral("--");

bool Spelled(const QByteArray& bytes, const QString& text) { return text.toLocal8Bit() == bytes; }

// "/proc/self/fd/N" for an open descriptor of `path`, or nothing.
std::optional<QString> DescriptorPath(const QByteArray& path) {
    // The descriptor is left open on success because the returned path is valid only while its
    // number is.
    const int fd = ::open(path.constData(), O_PATH | O_CLOEXEC);
    if (fd < 0) return std::nullopt;
    return QStringLiteral("/proc/self/fd/%1").arg(fd);
}

constexpr char16_t kFirstEscape = 0xDC80;
constexpr char16_t kLastEscape = 0xDCFF;

// The length of the UTF-8 sequence that `lead` begins, 0 for a byte that
// begins none.
int SequenceLength(unsigned char lead) {
    if (lead < 0x80) return 1;
    if (lead >= 0xC2 && lead <= 0xDF) return 2;
    if (lead >= 0xE0 && lead <= 0xEF) return 3;
    if (lead >= 0xF0 && lead <= 0xF4) return 4;
    return 0;
}

// `bytes` as text, each byte that is no part of a valid UTF-8 sequence kept
// as its escape.
QString EscapedText(const QByteArray& bytes) {
    QString text;
    for (qsizetype i = 0; i < bytes.size();) {
        const int length = SequenceLength(static_cast<unsigned char>(bytes[i]));
        const QByteArray sequence = length ? bytes.mid(i, length) : QByteArray();
        const QString decoded = QString::fromUtf8(sequence);
        if (length && sequence.size() == length && decoded.toUtf8() == sequence) {
            text += decoded;
            i += length;
        } else {
            text += QChar(
                static_cast<char16_t>(kFirstEscape + static_cast<unsigned char>(bytes[i]) - 0x80));
            ++i;
        }
    }
    return text;
}

}  // namespace

std::string NativePath(const QString& path) {
    std::string bytes;
    qsizetype plain = 0;  // where the text not yet converted begins
    for (qsizetype i = 0; i <= path.size(); ++i) {
        const bool end = i == path.size();
        const char16_t c = end ? 0 : path[i].unicode();
        const bool paired = i > 0 && path[i - 1].isHighSurrogate();
        if (!end && (c < kFirstEscape || c > kLastEscape || paired)) continue;
        bytes += path.mid(plain, i - plain).toStdString();
        if (!end) bytes += static_cast<char>(c - kFirstEscape + 0x80);
        plain = i + 1;
    }
    return bytes;
}

QString WorkingDirectory() {
    // The programs never change their working directory: one descriptor for
    // the program's life, however often it is asked.
    static const QString text = [] {
        std::error_code error;
        const std::string here = std::filesystem::current_path(error).string();
        return error ? QDir::currentPath() : ArgumentText(here.c_str());
    }();
    return text;
}

QString AbsolutePath(const QString& path) {
    if (QDir::isAbsolutePath(path)) return path;
    const QString base = WorkingDirectory();
    // A descriptor stands for its folder only as a whole: ".." after it is
    // the folder's parent to the system, not "/proc/self/fd".
    if (base.startsWith(QLatin1String("/proc/self/fd/")))
        return base + QLatin1Char('/') + QDir::cleanPath(path);
    return QDir::cleanPath(QDir(base).absoluteFilePath(path));
}

QString ArgumentText(const char* bytes) {
    const QByteArray b(bytes);
    QString text = QString::fromLocal8Bit(b);
    if (Spelled(b, text)) return text;
    // An option's value joined to it ("--snapshot=NAME") by the same rule.
    if (const qsizetype equals = b.indexOf('='); b.startsWith("--") && equals > 2)
        return QString::fromLocal8Bit(b.left(equals + 1)) +
               ArgumentText(b.constData() + equals + 1);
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
    if (const std::optional<QString> reached = DescriptorPath(b)) return *reached;
    // Nothing of that name yet: its bytes escaped, in its folder reached
    // through a descriptor where the folder's name cannot be spelled either.
    if (name.isEmpty()) return text;
    const QByteArray folder = slash < 0 ? QByteArray(".") : slash == 0 ? "/" : b.left(slash);
    const QString folderText = QString::fromLocal8Bit(folder);
    if (Spelled(folder, folderText))
        return slash < 0 ? EscapedText(name) : folderText + QLatin1Char('/') + EscapedText(name);
    if (const std::optional<QString> reached = DescriptorPath(folder))
        return *reached + QLatin1Char('/') + EscapedText(name);
    return text;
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
        // A lone "-" and one-letter options such as "-h" have at most two characters and pass.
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
        // With "help" in names, "--help=menus" has its equals sign at 6 and becomes "--help" and
        // "menus"; "--=x" has it at 2, an empty name, and stays whole.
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
