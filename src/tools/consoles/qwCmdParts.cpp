/*
 * Builds the widgets and layouts the sentence builders share, and keeps their form boxes and Send
 * button in step with the input. A toggled form box passes through xCmdSentence::afterToggle,
 * which decides the state of all boxes, before the builder's callback runs. The builder then shows
 * its model, and showRefusal decides whether Send can be clicked.
 */
#include "qwCmdParts.h"

#include "core/ui/xqStyleSheet.h"
#include "widgets/base/xqCheckBox.h"
#include "widgets/views/xqGroupBox.h"

#include <QBoxLayout>
#include <QIcon>
#include <QSignalBlocker>

xqGroupBox* qwCmdParts::foldableGroup(const QString& title, QWidget* parent)
{
    auto* group = new xqGroupBox(parent);
    group->setTitle(title);
    group->setFoldable(true);
    return group;
}

xqLineEdit* qwCmdParts::previewLine(QWidget* parent)
{
    auto* preview = new xqLineEdit(parent);
    preview->setReadOnly(true);
    return preview;
}

xqPushButton* qwCmdParts::sendButton(QWidget* parent)
{
    auto* send = new xqPushButton(parent);
    send->setText(QStringLiteral("Send"));
    send->setIcon(QIcon(QStringLiteral(":/arrow_enter.png")));
    send->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Expanding);
    return send;
}

qwCmdParts::FormBoxWidgets qwCmdParts::formBoxes(QWidget* parent, int count, const std::function<void()>& changed)
{
    // Slots beyond count stay null, which is why the handler below and formsOf test each pointer.
    FormBoxWidgets boxes{};
    for (int i = 0; i < count && i < 3; ++i) {
        boxes[size_t(i)] = new xqCheckBox(parent);
        boxes[size_t(i)]->setText(QString::fromLatin1(xCmdSentence::FormBoxText[size_t(i)]));
        if (count > 1)
            boxes[size_t(i)]->setToolTip(QString::fromLatin1(xCmdSentence::FormBoxToolTip[size_t(i)]));
    }
    // A second loop, because the handler captures the array by value: connected in the first loop,
    // the first box's copy would still hold null for the boxes made after it.
    for (int i = 0; i < count && i < 3; ++i) {
        QObject::connect(boxes[size_t(i)], &QCheckBox::toggled, parent, [boxes, i, changed](bool checked) {
            // toggled arrives after the box has changed, so formsOf already includes the new state
            // of box i.
            const xCmdSentence::FormBoxes next = xCmdSentence::afterToggle(formsOf(boxes), i, checked);
            for (size_t k = 0; k < boxes.size(); ++k) {
                if (!boxes[k] || boxes[k]->isChecked() == next[k])
                    continue;
                // Without the blocker, setChecked would emit toggled again, re-enter this handler
                // and run changed more than once for one click.
                const QSignalBlocker quiet(boxes[k]);
                boxes[k]->setChecked(next[k]);
            }
            changed();
        });
    }
    return boxes;
}

xCmdSentence::FormBoxes qwCmdParts::formsOf(const FormBoxWidgets& boxes)
{
    xCmdSentence::FormBoxes forms{};
    // A missing box counts as unchecked: with a single checked box the result is true, false,
    // false.
    for (size_t i = 0; i < boxes.size(); ++i)
        forms[i] = boxes[i] && boxes[i]->isChecked();
    return forms;
}

QBoxLayout* qwCmdParts::beside(QLayout* controls, QWidget* send)
{
    auto* row = new QHBoxLayout;
    row->setContentsMargins(xqStyleSheet::contentMargins(1));
    row->addLayout(controls, 1);
    row->addWidget(send);
    return row;
}

void qwCmdParts::holdGroup(QWidget* builder, xqGroupBox* group, int stretch)
{
    auto* layout = new QVBoxLayout(builder);
    layout->setSpacing(0);
    layout->setContentsMargins(xqStyleSheet::contentMargins(1));
    layout->addWidget(group, stretch);
}

void qwCmdParts::holdUntilComposed(xqPushButton* send)
{
    send->setEnabled(false);
    send->setToolTip(QStringLiteral("Nothing composed yet: edit a field, and Send transmits the sentence the "
                                    "preview then shows."));
}

void qwCmdParts::showRefusal(const QString& refusal, xqLineEdit* preview, xqPushButton* send)
{
    // An empty refusal means the sentence can be sent: it clears the error state, enables Send and
    // empties its tool tip, including the one holdUntilComposed set.
    preview->setTheError(!refusal.isEmpty());
    send->setEnabled(refusal.isEmpty());
    send->setToolTip(refusal);
}
