#pragma once
// What the desktop program has one of for the whole process, kept here and
// nowhere else of the window layers:
// - the folder its resources are read from: they are built into the program,
//   so there is one set; a test points it at a copy of its own;
// - the opener: there is one desktop that files and addresses are handed to;
//   a test puts a recorder in its place, so that no test starts a player.
// Everything else a window works with (the texts, the language, the settings
// of the run, the main window) is handed to it by whoever makes it. Qt keeps
// the rest that is process-wide by nature: the open top-level windows and the
// layout direction.

#include <QString>

#include <memory>

namespace window {

// The folder the resources are read from: ":" (built in) unless a test points
// elsewhere. It holds dialogs/<id>.json, menus/<id>.json, strings.json and
// icons/<id>.png.
void setResourceRoot(const QString& root);
QString resourceRoot();

// Hands a file or an address to the desktop, which opens it with its program.
class Opener {
public:
    virtual ~Opener() = default;
    // target: a host file path or a web address. True when the desktop took it.
    virtual bool open(const QString& target) = 0;
};
// Replaces the opener (tests install a recorder); nullptr restores the desktop's.
void setOpener(std::unique_ptr<Opener> opener);
bool shellOpen(const QString& target);

}  // namespace window
