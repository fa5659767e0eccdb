#pragma once
// The pieces every sentence builder of the service consoles is made of: its
// foldable group box, the read-only preview line, the Send button, the form
// boxes (at most one checked) and the two layouts around them.

#include "tools/consoles/xCmdSentence.h"

#include <array>
#include <functional>

class QBoxLayout;
class QLayout;
class QString;
class QWidget;
class xqCheckBox;
class xqGroupBox;
class xqLineEdit;
class xqPushButton;

namespace qwCmdParts {

using FormBoxWidgets = std::array<xqCheckBox*, 3>;

xqGroupBox* foldableGroup(const QString& title, QWidget* parent);
xqLineEdit* previewLine(QWidget* parent);
// "Send" with the enter icon, as tall as the builder allows.
xqPushButton* sendButton(QWidget* parent);

// `count` form boxes (1: "PZRN" alone, without tool tip; 3: "PZRN", "AIS" and
// "DSC" with their forms as tool tips). Checking one unchecks the others; then
// `changed` runs once.
FormBoxWidgets formBoxes(QWidget* parent, int count, const std::function<void()>& changed);
xCmdSentence::FormBoxes formsOf(const FormBoxWidgets& boxes);

// The group box's layout: the builder's controls (stretch 1) beside Send,
// with 4-pixel margins.
QBoxLayout* beside(QLayout* controls, QWidget* send);
// The builder's own layout: spacing 0, 4-pixel margins, holding the group box.
void holdGroup(QWidget* builder, xqGroupBox* group, int stretch);

// Shows a builder model's preview and highlight; a preview the device cannot
// take shows its error state, and Send is disabled with the reason as its tool
// tip.
template <typename Model>
void show(const Model& model, xqLineEdit* preview, xqPushButton* send);
// The same for a preview line and Send with the refusal given.
void showRefusal(const QString& refusal, xqLineEdit* preview, xqPushButton* send);
// A builder that composes nothing before the first edit: Send waits for
// one, saying so, rather than doing nothing when clicked.
void holdUntilComposed(xqPushButton* send);

} // namespace qwCmdParts

#include "widgets/base/xqLineEdit.h"
#include "widgets/base/xqPushButton.h"

template <typename Model>
void qwCmdParts::show(const Model& model, xqLineEdit* preview, xqPushButton* send)
{
    preview->setText(model.preview());
    send->setHighlight(model.isHighlighted());
    showRefusal(model.refusal(), preview, send);
}
