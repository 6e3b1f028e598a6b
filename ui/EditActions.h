// The standard edit actions of the context menus. Like the toolkit's, they act on the text
// control that has the keyboard focus, whichever it is (a QLineEdit or a QPlainTextEdit).
#pragma once

class QWidget;

// Paste: while the clipboard holds text and the control is not read-only.
bool CanPasteInto(const QWidget* focused);
void PasteInto(QWidget* focused);

// Copy: while some of the control's text is selected.
bool CanCopyFrom(const QWidget* focused);
void CopyFrom(QWidget* focused);
