#pragma once
// The preview and the Send highlight of one sentence builder of the "Commands"
// page, apart from its widgets. B supplies:
//   struct Input                      every control value the sentence reads
//   static QString compose(const Input&)
//   static bool sameTracked(const Input&, const Input&)
//                                     equal on the inputs that count for the highlight
//   static constexpr bool SendClearsHighlight
// and may supply
//   static QString refusal(const Input&)
//                                     why the inputs cannot go as shown (empty: they can)
//
// The page calls update() with its controls' values on every change, shows
// preview() and highlights Send by isHighlighted(); Send sends what send()
// returns, through the page base's ordinary send. isChanged() and
// updatePreviousData() are the builder's own change tracking.

#include "tools/consoles/xCmdSentence.h"

#include <QString>

#include <type_traits>
#include <utility>

template <typename B, typename = void>
struct xCmdRefusesInput : std::false_type
{
};
template <typename B>
struct xCmdRefusesInput<B, std::void_t<decltype(B::refusal(std::declval<const typename B::Input&>()))>>
    : std::true_type
{
};

template <typename B>
class xCmdBuilder
{
public:
    using Input = typename B::Input;

    // Start-up: the inputs count as unchanged, the sentence is composed once
    // and Send is not highlighted.
    explicit xCmdBuilder(const Input& start = Input{})
        : m_Input(start), m_Unchanged(start), m_Preview(B::compose(start))
    {
    }

    // Recomposition after a change of any input.
    void update(const Input& input)
    {
        m_Input = input;
        m_Preview = B::compose(input);
        m_Highlight = isChanged();
    }

    // Whether a tracked input differs from its value stored as unchanged.
    bool isChanged() const { return !B::sameTracked(m_Unchanged, m_Input); }
    // The inputs as last updated now count as unchanged; the highlight
    // follows at the next recomposition.
    void updatePreviousData() { m_Unchanged = m_Input; }

    // Send: the preview as last composed goes out and the tracked inputs now
    // count as unchanged. Whether the highlight clears at once or at the next
    // recomposition is the builder's rule. A preview the device cannot take
    // (refusal()) gives nothing to send and changes nothing.
    QString send()
    {
        if (!refusal().isEmpty())
            return QString();
        updatePreviousData();
        if (B::SendClearsHighlight)
            m_Highlight = false;
        return m_Preview;
    }

    void clearHighlight() { m_Highlight = false; }

    const QString& preview() const { return m_Preview; }
    // Why the preview cannot be sent as it stands; empty when it can.
    QString refusal() const
    {
        if constexpr (xCmdRefusesInput<B>::value) {
            const QString own = B::refusal(m_Input);
            if (!own.isEmpty())
                return own;
        }
        return xCmdSentence::refusal(m_Preview);
    }
    bool isHighlighted() const { return m_Highlight; }
    const Input& input() const { return m_Input; }

private:
    Input m_Input;
    Input m_Unchanged;
    QString m_Preview;
    bool m_Highlight = false;
};
