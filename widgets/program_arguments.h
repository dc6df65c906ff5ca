#pragma once
// A program's command line as both programs read it: each argument as text
// that reaches the same file as its bytes, the mistakes both refuse alike,
// and the one-line answer to a mistake.

#include <QString>
#include <QStringList>
#include <optional>
#include <string>

class QCommandLineParser;

namespace widgets {

// argv as text, the program's name first. An argument the locale's encoding
// cannot spell (a Latin-1 name on a UTF-8 system) would lose its bytes in a
// QString, and the file it names would not be found; when it names an
// existing file or folder, or a name in an existing folder, it is given as a
// path through an open descriptor of that folder ("/proc/self/fd/N/name"),
// which reaches the same place. The descriptors stay open for the program's
// life and are not inherited by programs it starts.
QStringList ProgramArguments(int argc, char** argv);

// The text for one argument, as ProgramArguments makes it. A name still to
// be made (the picture or the image to write) in an existing folder, which
// no descriptor can reach yet, keeps each byte UTF-8 cannot spell as the
// unpaired surrogate U+DC80 + (byte - 0x80), which NativePath turns back.
QString ArgumentText(const char* bytes);

// The bytes of a path for the system: the inverse of ArgumentText for every
// path it gives. What creates a file of a name from the command line goes
// through this, not the toolkit's own conversion, which would spell such a
// byte as a replacement character.
std::string NativePath(const QString& path);

// The working directory as text that reaches it, by the same rule as an
// argument (through a descriptor when its name cannot be spelled).
QString WorkingDirectory();

// `path` made absolute against WorkingDirectory(); an absolute path as it is.
QString AbsolutePath(const QString& path);

// The first argument, before a "--", that is a word after a single dash
// ("-help"): refused rather than read as letters ("-h -e -l -p"). The
// problem to report, or nothing.
std::optional<QString> SingleDashWord(const QStringList& arguments);

// "--name=VALUE" split into "--name" and "VALUE" for each option in `names`,
// before a "--", for an option whose value may also be left out, which the
// toolkit's parser cannot take joined.
QStringList SplitJoinedValues(const QStringList& arguments, const QStringList& names);

// The mistake the toolkit's parser found in `arguments`, as one line in the
// program's words: an unknown option is named as it was typed ("--bogus",
// "--bogus=1", "-x"), where the parser would drop its dashes.
QString ParserProblem(const QCommandLineParser& parser, const QStringList& arguments);

// What --version prints: the program's title and version, then its
// copyright and licence.
QString VersionText(const QString& title);

// A problem that ends a program's run, as it says it on standard error: one
// line, after the program's name ("plinthar-preview: x.ini cannot be read").
QString ProblemLine(const QString& program, const QString& problem);

// What a program prints on standard error for a mistake on its command line:
// one line naming the problem, then where to find the usage.
QString UsageError(const QString& program, const QString& problem);

}  // namespace widgets
