/*
 * Decides by casts whether the copy and paste commands apply to a widget, and carries them out. A
 * null widget or one of another class fails each cast: the answer is then false and the action
 * does nothing.
 */
#include "EditActions.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QLineEdit>
#include <QPlainTextEdit>

bool CanPasteInto(const QWidget* focused) {
  if (QGuiApplication::clipboard()->text().isEmpty()) return false;
  if (auto* edit = qobject_cast<const QLineEdit*>(focused)) return !edit->isReadOnly();
  if (auto* memo = qobject_cast<const QPlainTextEdit*>(focused)) return !memo->isReadOnly();
  return false;
}

void PasteInto(QWidget* focused) {
  // Asked again here, as the clipboard can change while the menu is open.
  if (!CanPasteInto(focused)) return;
  if (auto* edit = qobject_cast<QLineEdit*>(focused)) edit->paste();
  if (auto* memo = qobject_cast<QPlainTextEdit*>(focused)) memo->paste();
}

bool CanCopyFrom(const QWidget* focused) {
  if (auto* edit = qobject_cast<const QLineEdit*>(focused)) return edit->hasSelectedText();
  if (auto* memo = qobject_cast<const QPlainTextEdit*>(focused)) return memo->textCursor().hasSelection();
  return false;
}

void CopyFrom(QWidget* focused) {
  if (auto* edit = qobject_cast<QLineEdit*>(focused)) edit->copy();
  if (auto* memo = qobject_cast<QPlainTextEdit*>(focused)) memo->copy();
}
