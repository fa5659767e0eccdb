#pragma once
// Pieces that the five product settings models share: the status digits, the
// Wi-Fi module kinds as the settings pages and the Wi-Fi page speak them, and
// composing a run of "$PZRN" parameter sentences.

#include "device/xPZRNPar.h"

#include <array>
#include <map>
#include <optional>
#include <set>
#include <utility>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

class xZarnProduct
{
private:
    template <typename S>
    static constexpr auto hasReported(int) -> decltype(std::declval<S&>().m_Reported, bool())
    {
        return true;
    }
    template <typename S>
    static constexpr bool hasReported(long)
    {
        return false;
    }

public:
    // Wi-Fi module kind in the codes of the settings pages and the Wi-Fi page.
    // Each model stores the device's own code; its wifiModuleKind() translates.
    enum WiFiModuleKind : int32_t {
        WiFi_None = -1,      // no module (or none reported yet)
        WiFi_Unpowered = 0,  // a module is fitted, the device reports no power
        WiFi_ConJing = 1,
        WiFi_Nina = 2,
    };

    // Decimal digit positions of a status number.
    static constexpr int Units = 0;
    static constexpr int Tens = 1;
    static constexpr int Hundreds = 2;
    static constexpr int Thousands = 3;

    // True when the decimal digit at the position of the status number is not 0;
    // the sign does not matter (-110 has its tens and hundreds digits set).
    static constexpr bool statusDigit(int32_t status, int position)
    {
        int64_t v = status < 0 ? -static_cast<int64_t>(status) : status;
        for (int i = 0; i < position; ++i)
            v /= 10;
        return v % 10 != 0;
    }

    // A kind known to be fitted reads as unpowered while the power digit is 0.
    static constexpr WiFiModuleKind withPower(WiFiModuleKind kind, bool powered)
    {
        return kind == WiFi_None || powered ? kind : WiFi_Unpowered;
    }

    // The reply's value as the models store it: the low 32 bits. False for a
    // reply without a value (an empty field): it stores nothing in a number.
    static bool valueOf(const xPZRNPar& par, int32_t& low32);
    // Whether a reply's value field is a number a setting holds: one past 32
    // bits (signed or unsigned) would be shown as another number and sent
    // back as it came, so a model takes no such reply. A field that is no
    // number is left to the reply's other checks.
    static bool holdsValue(std::string_view valueField);

    // One proprietary parameter of a configuration list.
    struct ParRow
    {
        int32_t functionId;
        int32_t subId;
        int64_t value;
        std::string text = {};
    };

    // What a model's configuration rows stood at when nothing was edited: for
    // each row, what the device reported for it in this link session (its
    // value and text fields as they came) and the row the model composed from
    // that, or, for a row the device never reported, the row as the model
    // held it after its reset. A model keeps one in its mirror, so the lock
    // that guards the mirror guards it. What was reported counts in its link
    // session only (xData_LinkSession): once the link ended, no row counts as
    // reported and no function as read, whether or not the model was reset.
    class Reported
    {
    public:
        // Nothing reported; each row as it stands now (the model's defaults).
        void reset(const std::vector<ParRow>& rows);
        // A reply of the model: its function counts as read, and the row of
        // its function and sub id (as composed now, after the reply was
        // stored) is the device's, with the reply's fields.
        void note(const xPZRNPar& par, const std::vector<ParRow>& rows);
        // A setting the device listed in a static-data line: the function
        // counts as read; with `field` (the number as listed) the row of the
        // sub id is the device's, with that field. Listed another way (a
        // word, an inverted flag: field empty) the device's number is not
        // known, so the row goes only once changed.
        void noteField(int32_t functionId, int32_t subId, const std::vector<ParRow>& rows, const std::string& field);
        // A reply that stands for no row came (a block of static data).
        void markRead(int32_t functionId)
        {
            enterSession();
            m_Functions.insert(functionId);
        }
        // Some reply of the function came in this link session.
        bool functionRead(int32_t functionId) const { return live() && m_Functions.count(functionId) != 0; }
        // The device reported this row.
        bool rowReported(int32_t functionId, int32_t subId) const;
        // The model after an edit of the user's: a row it changed counts as
        // set from then on, until the device reports it, whatever value it is
        // set to (back to the one shown before too: the device need not hold
        // that one).
        void noteEdits(const std::vector<ParRow>& rows);
        // Nothing changed the row since the reset or since the device
        // reported it.
        bool unchanged(const ParRow& row) const;
        // The row's value field as the device reported it, while the row is
        // unchanged; nothing otherwise (a model whose command for a setting
        // is not its reply composes that command from it).
        std::optional<std::string> reportedValue(const ParRow& row) const;
        // The row's "$PZRN" sentence: with the reported fields as they came
        // while the device reported it and nothing changed it since, as
        // composed otherwise.
        std::string sentence(char ssf, std::string_view group, const ParRow& row) const;
        // One "$PZRN" sentence per row that goes to the device: a row as the
        // device reported it goes with the reported fields as they came; a row
        // neither reported nor changed (nor set) since the reset is not sent (the
        // device keeps whatever it holds); any other row goes as composed.
        std::vector<std::string> compose(char ssf, std::string_view group, const std::vector<ParRow>& rows) const;
        // The same for "$PDBG,<id>,<value>,,,,,," settings (the rows' sub ids).
        std::vector<std::string> composeDebug(const std::vector<ParRow>& rows) const;

    private:
        struct Entry
        {
            int64_t value = 0;
            std::string text;
            bool reported = false;
            std::string valueField;
            std::string textField;
            bool set = false; // by the user, since the reset (noteEdits)
        };
        // The row stands as reported, or as at the reset and never set since.
        bool same(const Entry& entry, const ParRow& row) const
        {
            return entry.value == row.value && entry.text == row.text && (reportedNow(entry) || !entry.set);
        }
        // The notes so far are of this link session.
        bool live() const;
        // Before a note: the notes of an ended session are forgotten (each
        // row's value stays, as the model held it).
        void enterSession();
        bool reportedNow(const Entry& entry) const { return entry.reported && live(); }

        std::map<std::pair<int32_t, int32_t>, Entry> m_Rows;
        std::set<int32_t> m_Functions;
        uint64_t m_Session = 0; // the link session of the notes
    };

    // The reader of one function id of a model's replies: stores what it
    // knows into the mirror and says whether the reply was the model's.
    template <typename Settings>
    struct ReplyReader
    {
        int32_t functionId;
        bool (*store)(Settings& s, const xPZRNPar& par);
    };
    // A reply of the group with status letter "R" goes to the reader of its
    // function id, under the model's lock; any other reply is not the model's.
    // A model with configuration rows (rows not null) notes the reply in its
    // mirror's m_Reported.
    template <typename Model, size_t N>
    static bool readReply(const xPZRNPar& par, std::string_view group,
                          const std::array<ReplyReader<typename Model::Settings>, N>& readers,
                          std::vector<ParRow> (*rows)(const typename Model::Settings&) = nullptr)
    {
        if (par.formatter() != group || par.ssf() != 'R' || !holdsValue(par.reportedValue()))
            return false;
        for (const auto& r : readers) {
            if (r.functionId == par.functionId()) {
                bool owned = false;
                // The mirror's own edit: what the device reports is no edit of the user's.
                Model::xZarnMirror::editSettings([&](typename Model::Settings& s) {
                    owned = r.store(s, par);
                    if constexpr (hasReported<typename Model::Settings>(0)) {
                        if (owned && rows)
                            s.m_Reported.note(par, rows(s));
                    }
                });
                return owned;
            }
        }
        return false;
    }

    // One "$PZRN" sentence (checksum, CR LF) per row, in row order.
    static std::vector<std::string> composeRows(char ssf, std::string_view group, const std::vector<ParRow>& rows);
    // A fixed query text with its checksum; CR LF when asked.
    static std::string query(std::string_view text, bool withCrLf);
    // The function ids of `wanted` no reply of which came in this link
    // session, as the query names the user knows ("USER 183").
    static std::vector<std::string> unreadFunctions(const Reported& reported, std::string_view group,
                                                    const std::vector<int32_t>& wanted);

    template <size_t N>
    static std::vector<std::string> queries(const std::array<std::string_view, N>& texts, bool withCrLf)
    {
        std::vector<std::string> out;
        out.reserve(N + 1);
        for (std::string_view t : texts)
            out.push_back(query(t, withCrLf));
        return out;
    }
};
