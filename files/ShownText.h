#pragma once

#include <QByteArray>
#include <QString>

// Texts that come from a file or a file's name reach the user only through here: a NUL would cut
// a text short where it is drawn or printed, and a control character written to a terminal
// would be obeyed rather than shown.
namespace files {

// The text with every NUL shown by its symbol ␀, as an error box shows it.
QString WithNulShown(QString text);

// The text as the terminal shows it, in UTF-8: line ends and tabs kept, every other control
// character shown by its symbol (␀, ␛, ␡ ...) or, for the C1 range, as \xHH.
QByteArray TerminalBytes(const QString& text);

// A file name's bytes as a text: UTF-8 where they are UTF-8, any other byte as \xHH, and the
// characters that act instead of showing by visible symbols (core::VisibleText), so that a name
// the system allows is shown, on one line, and never taken for another.
QString ShownPath(const QByteArray& path);

} // namespace files
