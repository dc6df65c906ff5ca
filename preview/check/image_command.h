#pragma once
// The disc image command: the check, then the image of the whole CD folder.

#include <QString>
#include <QTextStream>
#include <string>

#include "disc/disc_kind.h"
#include "disc/image_writer.h"

namespace preview {

// What the command line asks of the image.
struct ImageRequest {
    QString file;     // the menu
    QString image;    // the disc image to write
    QString label;    // as given; empty: the menu's caption
    QString autorun;  // the program an added autorun.inf starts; empty: none
    disc::DiscKind disc = disc::DiscKind::Cd80;
    bool force = false;  // write the image whatever the check finds
};

// Checks the menu `request.file` and its CD folder; with no problem (or
// with --force) writes the image `request.image`. Problems and notes go to
// `out` as the check prints them; progress (for an image over 50 MB),
// refusals and failures to `err`. The exit status: 0 written, 1 refused or
// not written, 2 the file cannot be read as a menu. The image is written by
// the program `writer` in a process of its own, without the toolkit (empty:
// ImageWriterProgram()).
int RunImage(const ImageRequest& request, QTextStream& out, QTextStream& err,
             const std::string& writer = {});

// The autorun.inf to add for `o.autorun` to the CD folder `root`: empty
// when none is asked for or the folder has its own, which is kept (said on
// `err`). False, said on `err`, when it names nothing the disc can start.
bool AutorunToAdd(const ImageRequest& o, const QString& root, std::string& bytes, QTextStream& err);

// The menu read and checked as RunImage does it, and the image asked of the
// writer for `output` (absolute), without its progress.
struct PreparedImage {
    int status = -1;  // 0 or more: the command ends with it, told on `err`
    QString cdFolder;
    disc::ImageRequest request;
};
// `refused` begins the line that says why not ("menu.iso not written").
PreparedImage PrepareImage(const ImageRequest& request, const QString& output,
                           const QString& refused, QTextStream& out, QTextStream& err);

}  // namespace preview
