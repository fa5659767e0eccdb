// What tSettingsStates.h declares, compiled once for every program that uses it:
// its checks instantiate the same function objects and widgets' lookups in each.
#include "tSettingsStates.h"

namespace tSettingsStates {

namespace {

// One field a page shows, judged against what the device holds: empty when
// it shows the device's value, or when its widget cannot hold that value at
// all (a box holds 0 or 1, a spin box its range; such a value goes back as it
// came, which the untouched Program checks); otherwise what it shows instead.
struct Field
{
    const char* name;
    std::function<QString(qwSettingsPage*, const xSimDevice&)> judge;
};
using Held = std::function<qint64(const xSimDevice&)>;

Held parameter(int function, int sub)
{
    return [=](const xSimDevice& d) { return d.parameter(function, sub).value; };
}
// A field of the device's own-ship sentence ("SSD", "VSD"; 1 the first after
// the formatter), as text and as a number.
QByteArray ownShipText(const xSimDevice& d, const char* formatter, int index)
{
    return d.ownShipSentence(formatter).split(',').value(index);
}
Held ownShip(const char* formatter, int index)
{
    return [=](const xSimDevice& d) { return ownShipText(d, formatter, index).toLongLong(); };
}

QString shows(const QString& shown, const QString& held)
{
    return QStringLiteral("shows [%1], the device holds [%2]").arg(shown, held);
}

// A list: the device's code, a code no item has as a temporary item.
Field list(const char* name, std::function<xqComboBox*(qwSettingsPage*)> widget, Held held,
                  xSettingsList::Kind kind = xSettingsList::Kind::ByData)
{
    return {name, [=](qwSettingsPage* page, const xSimDevice& d) {
                const xqComboBox* box = widget(page);
                const std::optional<int> code = xSettingsList::code(box, kind);
                const qint64 value = held(d);
                return code && *code == value ? QString() : shows(box->currentText(), QString::number(value));
            }};
}

// A two-state widget: on for the device's 1, off for its 0 (`on` says which
// value it shows as on, for the rest).
Field box(const char* name, std::function<bool(qwSettingsPage*)> isOn, Held held,
                 std::function<std::optional<bool>(qint64)> on = {})
{
    return {name, [=](qwSettingsPage* page, const xSimDevice& d) {
                const qint64 value = held(d);
                std::optional<bool> want;
                if (on)
                    want = on(value);
                else if (value == 0 || value == 1)
                    want = value == 1;
                const bool shown = isOn(page);
                return !want || *want == shown ? QString()
                                               : shows(shown ? QStringLiteral("on") : QStringLiteral("off"),
                                                       QString::number(value));
            }};
}

// A spin box: the device's value where its range holds it (`shownAs` maps
// the value to what the box shows).
Field spin(const char* name, std::function<QSpinBox*(qwSettingsPage*)> widget, Held held,
                  std::function<qint64(qint64)> shownAs = {})
{
    return {name, [=](qwSettingsPage* page, const xSimDevice& d) {
                const QSpinBox* box = widget(page);
                const qint64 value = shownAs ? shownAs(held(d)) : held(d);
                if (value < box->minimum() || value > box->maximum() || box->value() == value)
                    return QString();
                return shows(QString::number(box->value()), QString::number(held(d)));
            }};
}

// A text: what the device holds, its escapes as the characters they stand
// for, up to the field's length (`normal` as the page shows such a text; an
// AIS text shows in capitals, having no lower case).
Field text(const char* name, std::function<QLineEdit*(qwSettingsPage*)> widget,
                  std::function<QByteArray(const xSimDevice&)> held,
                  std::function<std::string(const std::string&)> normal = {},
                  Qt::CaseSensitivity sensitivity = Qt::CaseSensitive)
{
    return {name, [=](qwSettingsPage* page, const xSimDevice& d) {
                const QLineEdit* field = widget(page);
                std::string raw = held(d).toStdString();
                if (normal)
                    raw = normal(raw);
                const QString want = QString::fromStdString(xNmea0183_ex::decodeEscapes(raw)).left(field->maxLength());
                return field->text().compare(want, sensitivity) == 0 ? QString() : shows(field->text(), want);
            }};
}

// The GNSS systems' boxes, bit by bit of the device's mask, also a
// selection the page's rule would not let the user make (the rule acts on
// the user's changes only). A mask beyond the boxes is not judged.
std::optional<bool> gnssBit(qint64 mask, int bit)
{
    if (mask < 0 || mask > 15)
        return std::nullopt;
    return (mask >> bit) & 1;
}

// The encryption key: the device's digit pairs as the characters they
// stand for (a key that is no such pairs is not judged: no characters stand
// for it; it must go back untouched, which the untouched Program checks).
// Whatever it holds, the field shows it masked and the command pane shows
// every key sentence with its key field masked (by the line's shape; an
// empty key has nothing to mask).
Field encryptionKeyField(std::function<qwEncryptionKey*(qwSettingsPage*)> editor)
{
    return {"encryption key", [=](qwSettingsPage* page, const xSimDevice& d) {
                const QLineEdit* field = editor(page)->m_Key;
                if (field->echoMode() != QLineEdit::Password)
                    return QStringLiteral("shows the key in clear");
                for (const QString& line : page->commandPane()->toPlainText().split(QLatin1Char('\n'))) {
                    const QStringList parts = line.split(QLatin1Char(','));
                    if (line.startsWith(QLatin1String("$AICEK,")) && !parts.value(5).isEmpty()
                        && parts.value(5) != QLatin1String(xSecretFields::Mask.data(), int(xSecretFields::Mask.size())))
                        return QStringLiteral("the command pane shows [%1]").arg(line);
                }
                const QByteArray hex = d.encryptionKey();
                static const QRegularExpression pairs(QStringLiteral("^([0-9A-Fa-f]{2})*$"));
                if (!pairs.match(QString::fromLatin1(hex)).hasMatch())
                    return QString();
                const QByteArray held = QByteArray::fromHex(hex);
                const QString want = QString::fromLatin1(held.constData(), held.size());
                return field->text() == want ? QString() : shows(field->text(), want);
            }};
}

// Every field each page shows, with the device's value it stands for.
QVector<Field> t57xFields()
{
    using T = qwDeviceSetting_T57X;
    const auto at = [](qwSettingsPage* p) { return static_cast<T*>(p); };
    const auto option = [at](int i) { return [at, i](qwSettingsPage* p) { return at(p)->optionSwitch(i)->isChecked(); }; };
    // A spin box shows any value the device holds, the range's ends and
    // beyond included (`shownAs` maps it to what the box shows).
    const auto whole = [](const char* name, std::function<QSpinBox*(qwSettingsPage*)> widget, Held held,
                          std::function<qint64(qint64)> shownAs) {
        return Field{name, [=](qwSettingsPage* p, const xSimDevice& d) {
                         const QString want = QString::number(shownAs(held(d)));
                         const QString shown = widget(p)->text();
                         return shown == want ? QString() : shows(shown, want);
                     }};
    };
    const auto same = [](qint64 v) { return v; };
    QVector<Field> f = {
        list("port 1", [at](qwSettingsPage* p) { return at(p)->baudList(0); }, parameter(183, 1)),
        list("port 2", [at](qwSettingsPage* p) { return at(p)->baudList(1); }, parameter(183, 2)),
        list("GNSS output interval", [at](qwSettingsPage* p) { return at(p)->outputIntervalList(); },
             parameter(183, 51)),
        list("lantern status port", [at](qwSettingsPage* p) { return at(p)->lanternPortList(); },
             parameter(183, 2201)),
        list("redundant role", [at](qwSettingsPage* p) { return at(p)->redundantRoleList(); },
             parameter(183, 6243902)),
        box("dummy VDO", option(T::Switch_DummyVdo), parameter(183, 29)),
        box("output all received", option(T::Switch_OutputAllRx), parameter(183, 13711)),
        box("alarm output", option(T::Switch_AlarmOutput), parameter(183, 1000)),
        box("NMEA 0183 output", [at](qwSettingsPage* p) { return at(p)->enableNmea()->isChecked(); },
            parameter(183, 62)),
        box("redundancy", [at](qwSettingsPage* p) { return at(p)->redundantBox()->isChecked(); },
            parameter(183, 6243901)),
        box("Modbus", [at](qwSettingsPage* p) { return at(p)->modbusSwitch()->isChecked(); }, parameter(183, 5021)),
        whole("Modbus address", [at](qwSettingsPage* p) { return at(p)->modbusAddress(); }, parameter(183, 5023),
              same),
        // The firmware reports no dynamic model of its own; one it reports shows.
        {"GNSS dynamic model",
         [model = list("GNSS dynamic model", [at](qwSettingsPage* p) { return at(p)->dynamicModelList(); },
                       parameter(183, 53))](qwSettingsPage* p, const xSimDevice& d) {
             return d.state().contains("USER 183,53") ? model.judge(p, d) : QString();
         }},
        // The destination of the station's addressed messages, nine digits (none: zeros).
        {"destination MMSI",
         [at](qwSettingsPage* p, const xSimDevice& d) {
             const QString want = QString::number(d.atoN().destination()).rightJustified(9, QLatin1Char('0'));
             const QString shown = at(p)->destinationField()->text();
             return shown == want ? QString() : shows(shown, want);
         }},
        box("g-sensor", [at](qwSettingsPage* p) { return at(p)->gsensorSwitch()->isChecked(); },
            parameter(183, 1401), [](qint64 v) { return std::optional<bool>(v >= 0); }),
        whole("g-sensor threshold", [at](qwSettingsPage* p) { return at(p)->thresholdSpin(); }, parameter(183, 1401),
              [](qint64 v) { return v < 0 ? -v : v; }),
        // The device's field is unsigned.
        whole("g-sensor cool-down", [at](qwSettingsPage* p) { return at(p)->cooldownSpin(); }, parameter(183, 1403),
              [](qint64 v) { return qint64(quint32(v)); }),
        // An AIS text: shown in capitals, having no lower case.
        text("SRM text", [at](qwSettingsPage* p) { return at(p)->srmTextField(); },
             [](const xSimDevice& d) { return d.parameter(183, 1402).text; }, {}, Qt::CaseInsensitive),
        box("status bits from an external source", [at](qwSettingsPage* p) { return at(p)->sourceBox(true)->isChecked(); },
            parameter(183, 12601)),
        box("repeater", [at](qwSettingsPage* p) { return at(p)->repeaterGroup()->isChecked(); },
            parameter(623203, 623203)),
        encryptionKeyField([at](qwSettingsPage* p) { return at(p)->keyEditor(); }),
    };
    static const char* const fitted[] = {"light fitted", "RACON fitted", "RACON monitored"};
    for (int i = 0; i < 3; ++i)
        f << box(fitted[i], [at, i](qwSettingsPage* p) { return at(p)->fittedBox(i)->isChecked(); },
                 parameter(183, 12602 + i));
    static const char* const logic[] = {"digital input 1", "digital input 2", "digital input 3"};
    for (int i = 0; i < 3; ++i)
        f << list(logic[i], [at, i](qwSettingsPage* p) { return at(p)->logicList(i); }, parameter(183, 401 + i));
    static const char* const wakeup[] = {"wake-up", "wake-up pin", "wake-up USB", "wake-up NMEA A", "wake-up NMEA B"};
    for (int i = 0; i < 5; ++i)
        f << box(wakeup[i], [at, i](qwSettingsPage* p) { return at(p)->wakeupBox(i)->isChecked(); },
                 parameter(183, 1224 + i));
    static const char* const repeat[] = {"repeat 114", "repeat 6", "repeat 8", "repeat 21"};
    static const int repeatSub[] = {114, 6, 8, 21};
    for (int i = 0; i < 4; ++i)
        f << box(repeat[i], [at, i](qwSettingsPage* p) { return at(p)->repeatBox(i)->isChecked(); },
                 parameter(623203, repeatSub[i]));
    // Each system's bit of the device's mask, whatever the mask (the
    // selection rule is for the user's changes).
    static const char* const gnss[] = {"GPS", "GLONASS", "Galileo", "BeiDou"};
    for (int bit = 0; bit < 4; ++bit)
        f << box(gnss[bit], [at, bit](qwSettingsPage* p) { return at(p)->gnssBox(bit)->isChecked(); },
                 parameter(183, 52), [bit](qint64 mask) { return std::optional<bool>((mask >> bit) & 1); });
    // The VSI outputs: fields 12 and 13 of the device's output selection.
    static const char* const vsi[] = {"VSI with VDM", "VSI with VDO"};
    for (int i = 0; i < 2; ++i)
        f << box(vsi[i], [at, i](qwSettingsPage* p) { return at(p)->vsiSwitch(i)->isChecked(); },
                 [i](const xSimDevice& d) { return d.outputSelection().value(12 + i).toLongLong(); });
    // The TAG-block lists: the device's flag, 'A' enabled, 'V' disabled.
    static const char* const tagBlock[] = {"TAG block UNIX time", "TAG block source"};
    for (int i = 0; i < 2; ++i)
        f << Field{tagBlock[i], [at, i](qwSettingsPage* p, const xSimDevice& d) {
                       const xqComboBox* list = at(p)->tagBlock()->list(i == 0 ? TBPar_CPC : TBPar_CPS);
                       const QString want = QString::fromLatin1(d.tagBlockFlag(i == 0 ? "CPC" : "CPS"));
                       return list->currentData().toString() == want ? QString() : shows(list->currentText(), want);
                   }};
    // The XDR rows (the logger's page): each titled slot the device holds,
    // its transducer unit (a character where its code is one, the number
    // otherwise) and its ID pattern.
    for (int slot = 0; slot < xZarnDevice_T573::XdrSlotCount; ++slot) {
        if (xZarnDevice_T573::m_XdrMappingLabel[size_t(slot)].empty())
            continue;
        const auto row = [at, slot](qwSettingsPage* p) -> qwPZRN_Element* {
            const std::vector<qwPZRN_Element*>& rows = at(p)->xdrRows();
            return size_t(slot) < rows.size() ? rows[size_t(slot)] : nullptr;
        };
        // Names that live as long as the program (a field keeps a pointer).
        static const QByteArrayList names = [] {
            QByteArrayList out;
            for (int i = 0; i < xZarnDevice_T573::XdrSlotCount; ++i)
                out << "XDR " + QByteArray::number(i) + " unit" << "XDR " + QByteArray::number(i) + " ID pattern";
            return out;
        }();
        f << Field{names[2 * slot].constData(), [row, slot](qwSettingsPage* p, const xSimDevice& d) {
                       const qwPZRN_Element* r = row(p);
                       if (!r || !d.state().contains("USER 289," + QByteArray::number(slot)))
                           return QString();
                       const qint64 held = d.parameter(289, slot).value;
                       const QString want = held > 32 && held < 127 ? QString(QChar(char(held))) : QString::number(held);
                       const QString shown = r->getValueWidget()->text();
                       return shown == want ? QString() : shows(shown, want);
                   }};
        f << Field{names[2 * slot + 1].constData(), [row, slot](qwSettingsPage* p, const xSimDevice& d) {
                       const qwPZRN_Element* r = row(p);
                       if (!r || !d.state().contains("USER 289," + QByteArray::number(slot)))
                           return QString();
                       const QString want =
                           QString::fromStdString(xNmea0183_ex::decodeEscapes(d.parameter(289, slot).text.toStdString()));
                       const QString shown = r->getTextWidget()->text();
                       return shown == want ? QString() : shows(shown, want);
                   }};
    }
    return f;
}

// The ship's static data, shown by every Class B page.
QVector<Field> ownShipFields(std::function<qwShipStaticData*(qwSettingsPage*)> data)
{
    const auto upper = [](const std::string& t) { return xData_AisClassB::checkString(t); };
    return {
        text("ship name", [data](qwSettingsPage* p) { return data(p)->nameField(); },
             [](const xSimDevice& d) { return ownShipText(d, "SSD", 2); }, upper, Qt::CaseInsensitive),
        text("call sign", [data](qwSettingsPage* p) { return data(p)->callSignField(); },
             [](const xSimDevice& d) { return ownShipText(d, "SSD", 1); }, upper, Qt::CaseInsensitive),
        spin("ship type", [data](qwSettingsPage* p) { return data(p)->shipTypeNumber(); }, ownShip("VSD", 1)),
        spin("navigational status", [data](qwSettingsPage* p) { return data(p)->navStatusNumber(); },
             ownShip("VSD", 8)),
    };
}

QVector<Field> k765Fields()
{
    using K = qwAisSetting_K765;
    const auto at = [](qwSettingsPage* p) { return static_cast<K*>(p); };
    QVector<Field> f = {
        list("port 1", [at](qwSettingsPage* p) { return at(p)->port1List(); }, parameter(183, 1)),
        list("port 2", [at](qwSettingsPage* p) { return at(p)->port2List(); }, parameter(183, 2)),
        list("GNSS output interval", [at](qwSettingsPage* p) { return at(p)->updateRateList(); }, parameter(183, 51)),
        list("GNSS dynamic model", [at](qwSettingsPage* p) { return at(p)->modeList(); }, parameter(183, 53)),
        list("dummy VDO", [at](qwSettingsPage* p) { return at(p)->dummyVdoList(); }, parameter(183, 29)),
        list("alarm output", [at](qwSettingsPage* p) { return at(p)->alarmList(); }, parameter(183, 1000)),
        list("DSC monitoring", [at](qwSettingsPage* p) { return at(p)->dscList(); }, parameter(183, 101)),
        list("NMEA 2000 converter", [at](qwSettingsPage* p) { return at(p)->converterList(); }, parameter(183, 115)),
    };
    static const char* const gnss[] = {"GPS", "Galileo", "GLONASS", "BeiDou"};
    for (int bit = 0; bit < 4; ++bit)
        f << box(gnss[bit], [at, bit](qwSettingsPage* p) { return at(p)->gnssBox(bit)->isChecked(); },
                 parameter(183, 52), [bit](qint64 mask) { return gnssBit(mask, bit); });
    f << ownShipFields([at](qwSettingsPage* p) { return at(p)->staticData(); });
    return f;
}

// The GNSS output list of the K740 and R310: "Disable Output" while the
// device's $PDBG 50 holds 1 (its static data lists the output off), else the
// interval. An interval of 0 or less with the output on is not judged: the
// device lists no negative number, and the list keeps its entry then.
Field gnssOutput(const char* name, std::function<xqComboBox*(qwSettingsPage*)> widget, Held interval)
{
    return {name, [=](qwSettingsPage* page, const xSimDevice& d) {
                const bool off = d.debugValue(50) == 1;
                const qint64 value = off ? 0 : interval(d);
                if (!off && value <= 0)
                    return QString();
                const xqComboBox* box = widget(page);
                const std::optional<int> code = xSettingsList::code(box, xSettingsList::Kind::ByData);
                return code && *code == value ? QString() : shows(box->currentText(), QString::number(value));
            }};
}

// A setting the device lists in its static data: a negative number has no
// listing there, so it is not judged.
Field listedList(const char* name, std::function<xqComboBox*(qwSettingsPage*)> widget, Held held,
                        xSettingsList::Kind kind = xSettingsList::Kind::ByData)
{
    const Field judged = list(name, widget, held, kind);
    return {name, [=](qwSettingsPage* page, const xSimDevice& d) {
                return held(d) < 0 ? QString() : judged.judge(page, d);
            }};
}

Held debugSetting(int id)
{
    return [=](const xSimDevice& d) { return d.debugValue(id); };
}

QVector<Field> k740Fields()
{
    using K = qwAisSetting_K740;
    const auto at = [](qwSettingsPage* p) { return static_cast<K*>(p); };
    QVector<Field> f = {
        list("port 1", [at](qwSettingsPage* p) { return at(p)->port1List(); }, parameter(183, 1)),
        list("port 2", [at](qwSettingsPage* p) { return at(p)->port2List(); }, parameter(183, 2)),
        list("GNSS systems", [at](qwSettingsPage* p) { return at(p)->systemList(); }, parameter(31, 8),
             xSettingsList::Kind::ByIndex),
        // The list offers the output on (1) and off (0); the device holds a
        // flag that disables it.
        list("alarm output", [at](qwSettingsPage* p) { return at(p)->alarmList(); },
             [](const xSimDevice& d) { return d.parameter(31, 7).value != 0 ? 0 : 1; }),
        box("message 27", [at](qwSettingsPage* p) { return at(p)->msg27Box()->isChecked(); }, parameter(31, 4)),
        box("NMEA 2000 converter", [at](qwSettingsPage* p) { return at(p)->converterBox()->isChecked(); },
            parameter(183, 3000)),
        list("dummy VDO", [at](qwSettingsPage* p) { return at(p)->dummyVdoList(); }, parameter(888, 29)),
        gnssOutput("GNSS output interval", [at](qwSettingsPage* p) { return at(p)->intervalList(); },
                   debugSetting(51)),
        listedList("GNSS dynamic model", [at](qwSettingsPage* p) { return at(p)->modeList(); }, debugSetting(703)),
        listedList("DSC monitoring", [at](qwSettingsPage* p) { return at(p)->dscList(); }, debugSetting(101),
                   xSettingsList::Kind::ByIndex),
        // Shown while the device reports a version above 0.
        {"NMEA version",
         [version = list("NMEA version", [at](qwSettingsPage* p) { return at(p)->nmeaVersionList(); },
                         parameter(183, 1000))](qwSettingsPage* p, const xSimDevice& d) {
             return d.parameter(183, 1000).value <= 0 ? QString() : version.judge(p, d);
         }},
    };
    f << ownShipFields([at](qwSettingsPage* p) { return at(p)->staticData(); });
    return f;
}

QVector<Field> r310Fields()
{
    using R = qwAisSetting_R310;
    const auto at = [](qwSettingsPage* p) { return static_cast<R*>(p); };
    QVector<Field> f;
    static const char* const port[] = {"NMEA 1 output", "NMEA 1 input", "NMEA 2 output", "NMEA 2 input"};
    static const int portSub[] = {10, 11, 20, 21};
    for (int i = 0; i < 4; ++i)
        f << list(port[i], [at, i](qwSettingsPage* p) { return at(p)->portList(i); }, parameter(183, portSub[i]));
    f << gnssOutput("GNSS output interval", [at](qwSettingsPage* p) { return at(p)->intervalList(); },
                    parameter(183, 51))
      << list("GNSS dynamic model", [at](qwSettingsPage* p) { return at(p)->modeList(); }, parameter(183, 53))
      << list("GNSS systems", [at](qwSettingsPage* p) { return at(p)->systemList(); }, parameter(61108, 8))
      << list("dummy VDO", [at](qwSettingsPage* p) { return at(p)->dummyVdoList(); }, parameter(183, 29))
      << listedList("DSC monitoring", [at](qwSettingsPage* p) { return at(p)->dscList(); }, debugSetting(101),
                    xSettingsList::Kind::ByIndex)
      // The list's items carry the device's flag: "Disable" 1, "Enable" 0.
      << list("alarm output", [at](qwSettingsPage* p) { return at(p)->alarmList(); }, parameter(108, 6))
      << box("encryption enabled", [at](qwSettingsPage* p) { return at(p)->encryptionEnabledBox()->isChecked(); },
             parameter(108, 3))
      << box("encryption addressed",
             [at](qwSettingsPage* p) { return at(p)->encryptionAddressedBox()->isChecked(); }, parameter(108, 4))
      << Field{"destination MMSI", [at](qwSettingsPage* p, const xSimDevice& d) {
                   const qint64 held = d.parameter(108, 5).value;
                   const QString want = held == 0 ? QString() : QString::number(held);
                   const QString shown = at(p)->destMmsiField()->text();
                   return shown == want ? QString() : shows(shown, want);
               }}
      << encryptionKeyField([at](qwSettingsPage* p) { return at(p)->keyEditor(); });
    // Shown while the device reports a version (0 or above).
    f << Field{"NMEA version",
               [version = list("NMEA version", [at](qwSettingsPage* p) { return at(p)->nmeaVersionList(); },
                               parameter(61108, 183))](qwSettingsPage* p, const xSimDevice& d) {
                   return d.parameter(61108, 183).value < 0 ? QString() : version.judge(p, d);
               }};
    f << ownShipFields([at](qwSettingsPage* p) { return at(p)->staticData(); });
    return f;
}

// The VELKO page: the lists' index is the device's code.
QVector<Field> velkoFields()
{
    using V = qwDeviceSetting_VELKO;
    const auto at = [](qwSettingsPage* p) { return static_cast<V*>(p); };
    constexpr auto byIndex = xSettingsList::Kind::ByIndex;
    return {
        list("CON1", [at](qwSettingsPage* p) { return at(p)->con1List(); }, parameter(24, 2), byIndex),
        list("CON2", [at](qwSettingsPage* p) { return at(p)->con2List(); }, parameter(24, 3), byIndex),
        list("GPS output interval", [at](qwSettingsPage* p) { return at(p)->intervalList(); }, parameter(25, 51),
             byIndex),
    };
}

QVector<Field> fields(xSimDevice::Product product)
{
    switch (product) {
    case xSimDevice::T573:
    case xSimDevice::T571: return t57xFields();
    case xSimDevice::K765: return k765Fields();
    case xSimDevice::K740: return k740Fields();
    case xSimDevice::VELKO: return velkoFields();
    default: return r310Fields();
    }
}

// The user reads again (Refresh), edits once the page shows what came, and
// programs, while the Refresh's answer to what the user edits comes as the
// state's time says: past the Program's command, past more lines, twice.
// What was programmed stands until the device reports it again to a query
// sent after it: the page then shows what the device holds, and an untouched
// Program changes nothing.
QString lateRefreshCheck(Rig& rig, xSimDevice::Product product, const xDeviceState& state, xDeviceCheck& check,
                         const std::function<bool()>& programming)
{
    qwSettingsPage* page = rig.page();
    xSimDevice& device = *rig.road().device();
    QByteArray query; // reports what the user edits
    QByteArray key;   // the device's entry the edit changes
    xDeviceCheckEdit edit;
    if (product == xSimDevice::VELKO) {
        const qint64 held = device.parameter(24, 3).value;
        const int shown = static_cast<qwDeviceSetting_VELKO*>(page)->con2List()->currentIndex();
        int code = 1;
        while (code == held || code == shown)
            ++code;
        query = "$PZRN,Q,ATN,24,0,0,";
        key = "ATN 24,3";
        edit = [code](QWidget* w) { static_cast<qwDeviceSetting_VELKO*>(w)->con2List()->setCurrentIndex(code); };
    } else if (product == xSimDevice::T573 || product == xSimDevice::T571) {
        const int code = device.parameter(183, 2).value == 1 ? 3 : 1;
        query = "$PZRN,Q,USER,183,,,";
        key = "USER 183,2";
        edit = [code](QWidget* w) {
            xqComboBox* list = static_cast<qwDeviceSetting_T57X*>(w)->baudList(1);
            list->setCurrentIndex(list->findData(code));
        };
    } else {
        query = "$AIAIQ,SSD";
        key = "SSD";
        edit = [](QWidget* w) {
            qwShipStaticData* data = qobject_cast<qwAisSetting_K765*>(w)
                                         ? static_cast<qwAisSetting_K765*>(w)->staticData()
                                         : static_cast<qwClassBPage*>(w)->staticData();
            xDeviceCheck::type(data->nameField(), "LATE NAME");
        };
    }
    state.applyAtRefresh(device, query);
    if (!page->requestRefresh())
        return QStringLiteral("time: Refresh refused");
    if (!check.settle(programming))
        return QStringLiteral("time: the Refresh does not end");

    int heldAtProgram = 0;
    xDeviceCheck::Row edited;
    edited.edit = [&](QWidget* w) {
        edit(w);
        heldAtProgram = device.lateReplyCount();
    };
    edited.expected = {{key, ""}};
    QString wrong = check.program(edited, page, page->programButton(), programming);
    // What the line still holds comes now, last.
    if (device.lateReplyCount() > 0) {
        device.sendLateReplies();
        if (!check.settle(programming))
            return QStringLiteral("time: the road is not quiet after the late answers");
    }
    const QString rule =
        heldAtProgram > 0
            ? QStringLiteral("time: the Refresh's answer to %1 came after the Program; a reply to an older query "
                             "must not overwrite what was programmed since")
                  .arg(QString::fromLatin1(query))
            : QStringLiteral("time: the Refresh's answer to %1 came late or twice, before the Program; the page "
                             "programs what the device last reported with the user's edits on top")
                  .arg(QString::fromLatin1(query));
    if (!wrong.isEmpty())
        return rule + QStringLiteral("\nProgram after the Refresh:\n") + wrong;
    QStringList shown;
    if (!state.silencesAny() && !state.losesAnyLine())
        for (const Field& field : fields(product)) {
            const QString w = field.judge(page, device);
            if (!w.isEmpty())
                shown << QStringLiteral("%1 %2").arg(QLatin1String(field.name), w);
        }
    if (!shown.isEmpty())
        return rule + QStringLiteral("\nthe page then:\n") + shown.join(QLatin1Char('\n'));
    xDeviceCheck::Row untouched;
    untouched.edit = [](QWidget*) {};
    wrong = check.program(untouched, page, page->programButton(), programming);
    if (!wrong.isEmpty())
        return rule + QStringLiteral("\nthen an untouched Program:\n") + wrong;
    return QString();
}

} // namespace

QByteArrayList programmedFrom(xSimDevice::Product product)
{
    switch (product) {
    case xSimDevice::T573:
    case xSimDevice::T571:
        return {"$PZRN,Q,USER,183,,,", "$PZRN,Q,USER,623203,,,", "$AIAIQ,SPO", "$AIAIQ,CBR", "$AIAIQ,AID",
                QByteArray("$AITBR,") + xSimDevice::UniqueIdentifier + ",S"};
    case xSimDevice::K765: return {"$AIAIQ,SSD", "$AIAIQ,VSD", "$PZRN,Q,USER,183,,,", "$PZRN,Q,USER,108,,,"};
    case xSimDevice::K740:
        return {"$AIAIQ,SSD",         "$AIAIQ,VSD",        "$PZRN,Q,CFG,183,,,",
                "$PZRN,Q,CFG,31,,,",  "$PZRN,Q,CFG,888,,,", "$PTST,,,,,16"};
    case xSimDevice::R310:
        return {"$AIAIQ,SSD",         "$AIAIQ,VSD",           "$PZRN,Q,CFG,108,,,",
                "$PZRN,Q,CFG,183,,,", "$PZRN,Q,CFG,61108,,,", "$PTST,,,,,16"};
    case xSimDevice::VELKO: return {"$PZRN,Q,ATN,24,0,0,", "$PZRN,Q,ATN,25,0,0,"};
    default: return {};
    }
}

Rig::Rig(xSimDevice::Product product)
    // No batch is paced by time (the device answers as fast as the line
    // carries it); the device information comes before the read starts.
    : m_Product(product), m_Road(qZarnAgent::xIntervals{0, 0, 0, 5})
{
    // The T573 as the data logger shows it: its Modbus settings and XDR
    // rows on the page as well.
    if (product == xSimDevice::T573)
        m_AppType = xZarnAppConfig::AppType_ZarnDataLogger;
    xZarnAppConfig::setAppType(m_AppType);
    auto* advanced = new qwDeviceSetting;
    auto* configuration = new qwConfigurationSetting;
    m_OnRoad = m_Road.adoptPage(advanced) && m_Road.adoptPage(configuration);
    switch (product) {
    case xSimDevice::T573:
    case xSimDevice::T571: m_Page = advanced->t57xPage(); break;
    case xSimDevice::K765: m_Page = configuration->k765Page(); break;
    case xSimDevice::R310: m_Page = configuration->r310Page(); break;
    case xSimDevice::VELKO: m_Page = advanced->velkoPage(); break;
    default: m_Page = configuration->k740Page(); break;
    }
    m_Page->setProgramPaceMs(0);
    // A first device: each state's device then comes on a reconnect,
    // which starts the road's record empty.
    m_OnRoad = m_OnRoad && m_Road.connectDevice(product, xSimDevice::LinkPty);
}

bool Rig::detected() const
{
    if (xZarnDeviceInfo::productType() != xSimDevice::info(m_Product).productType || !m_Road.device())
        return false;
    for (const QByteArray& line : m_Road.device()->received())
        for (const QByteArray& query : programmedFrom(m_Product))
            if (line.startsWith(query + '*'))
                return true;
    return false;
}

bool Rig::staticDataIn(const xDeviceState& state) const
{
    const auto* classB = qobject_cast<const qwClassBPage*>(m_Page);
    static const QByteArray query = "$PTST,,,,,16";
    if ((m_Product != xSimDevice::K740 && m_Product != xSimDevice::R310) || !classB
        || state.silenced().contains(query))
        return true;
    if (state.partlyAnswered().contains(query)) {
        const xSimDevice* device = m_Road.device();
        if (!device)
            return false;
        for (const QByteArray& line : device->received())
            if (line.startsWith(query + '*'))
                return true;
        return false;
    }
    return classB->staticBlocksRead() > m_BlocksBefore;
}

QString Rig::connect(const xDeviceState& state)
{
    if (!m_OnRoad)
        return QStringLiteral("the pages are not on the road");
    const auto prepare = [&](xSimDevice& d) { state.applyTo(d); };
    if (const auto* classB = qobject_cast<const qwClassBPage*>(m_Page))
        m_BlocksBefore = classB->staticBlocksRead();
    if (!m_Road.reconnectDevice(m_Product, xSimDevice::LinkPty, 10000, prepare))
        return QStringLiteral("the device does not connect");
    // The user opens the page's tab on the new link (the K765 lets
    // Program be used once it finds its tab selected with a link open).
    m_Page->setCurrentWidget(false);
    m_Page->setCurrentWidget(true);
    return QString();
}

QString settingsStateCheck(Rig& rig, xSimDevice::Product product, const xDeviceState& state)
{
    const QString unconnected = rig.connect(state);
    if (!unconnected.isEmpty())
        return unconnected;
    xWholeRoad& road = rig.road();
    qwSettingsPage* page = rig.page();

    xDeviceCheck check(road);
    // The check waits for states alone: the batches through, every reply
    // across the receive road's threads and handled by the pages.
    check.setQuietMs(0);
    xSimDevice& device = *road.device();
    const auto reading = [&] { return !rig.detected() || !rig.staticDataIn(state); };
    // An answer the state holds past lines that never come arrives once the
    // line is quiet, after every other answer of the read.
    if (!check.settle([&] { return !rig.detected() || (!rig.staticDataIn(state) && device.lateReplyCount() == 0); }))
        return QStringLiteral("the read does not end");
    // Such an answer came after the read gave its query up: the page may take
    // it, or refuse Program naming what it did not read, as for a lost line.
    const bool lateAfterRead = device.lateReplyCount() > 0;
    if (lateAfterRead) {
        device.sendLateReplies();
        if (!check.settle(reading))
            return QStringLiteral("the read does not end");
    }
    const QString unread = QStringLiteral("Not read from the device");
    const bool unreadRefused =
        !page->programButton()->isEnabled() && page->programButton()->toolTip().contains(unread);

    const bool silenced = [&] {
        for (const QByteArray& q : state.silenced())
            if (programmedFrom(product).contains(q))
                return true;
        return false;
    }();
    // What the page shows is what the device holds (a read with a reply
    // or a line lost shows what it could).
    QStringList shown;
    if (!state.silencesAny() && !state.losesAnyLine() && !(lateAfterRead && unreadRefused))
        for (const Field& field : fields(product)) {
            const QString wrong = field.judge(page, device);
            if (!wrong.isEmpty())
                shown << QStringLiteral("%1 %2").arg(QLatin1String(field.name), wrong);
        }
    if (!shown.isEmpty())
        return shown.join(QLatin1Char('\n'));

    // Untouched Program: nothing changes; refused, naming what was not read,
    // when the device left a query of the page unanswered.
    // A line of an answer lost, or an answer after the read's end: Program
    // names what was not read, or leaves it to the device.
    const bool refused = silenced || ((state.losesAnyLine() || lateAfterRead) && unreadRefused);
    xDeviceCheck::Row untouched;
    untouched.edit = [](QWidget*) {};
    untouched.refusal = refused ? unread : QString();
    const auto programming = [page] { return page->isSendingCommands(); };
    QString wrong = check.program(untouched, page, page->programButton(), programming);
    if (!wrong.isEmpty())
        return QStringLiteral("untouched Program:\n") + wrong;
    if (refused) {
        // Queries (the page's status poll) aside, nothing went out.
        QByteArrayList commands;
        for (const QByteArray& line : check.sent())
            if (!line.startsWith("$PZRN,Q,") && !line.contains("AIQ,") && !line.startsWith("$PTST")
                && !(line.startsWith("$AITBR,") && line.contains(",S*")) // the TAG-block query
                && !line.startsWith("$PZRN,C,DBG,108,135,")) // the read's own version request
                commands << line;
        if (!commands.isEmpty())
            return QStringLiteral("refused, but sent:\n") + QString::fromLatin1(commands.join("\n"));
        return QString();
    }

    // One edit: that setting alone changes. Where the device holds a key of
    // its own, the edit is the key: typed (or cleared), it goes out exactly
    // as typed, and nothing else changes.
    xDeviceCheck::Row edited;
    qwEncryptionKey* const keyEditor = [&]() -> qwEncryptionKey* {
        if (auto* t57x = qobject_cast<qwDeviceSetting_T57X*>(page))
            return t57x->keyEditor();
        if (auto* r310 = qobject_cast<qwAisSetting_R310*>(page))
            return r310->keyEditor();
        if (auto* k765 = qobject_cast<qwAisSetting_K765*>(page))
            return k765->keyEditor();
        return nullptr;
    }();
    QByteArray heldKey; // the state's key change, as it prints
    for (const xDeviceChange& c : state.changes)
        if (c.text.startsWith("CEK "))
            heldKey = c.text;
    QString typedKey;
    if (keyEditor && !heldKey.isEmpty()) {
        // Keys a user types: a short one, the longest, reserved characters
        // (they go as digits), none at all; by the device's key, so that a
        // smaller state types the same.
        static const QStringList typed = {QStringLiteral("NEWKEY"), QStringLiteral("ABCDEFGHIJKLMNOP"),
                                          QStringLiteral("a,*$^~\\!"), QString()};
        const QString key = typed.at(int(qChecksum(heldKey.constData(), uint(heldKey.size())) % typed.size()));
        typedKey = QStringLiteral("key typed [%1]\n").arg(key);
        edited.edit = [keyEditor, key](QWidget*) { xDeviceCheck::type(keyEditor->m_Key, key); };
        // A key typed over the same key, as the device holds it, changes nothing.
        if (const QByteArray hex = key.toLatin1().toHex().toUpper(); !key.isEmpty() && hex != device.encryptionKey())
            edited.expected = {{"CEK", hex}};
        else if (!keyEditor->m_Key->text().isEmpty())
            edited.expected = {{"CEK", ""}}; // the key shown, cleared: the device holds none
    } else if (product == xSimDevice::VELKO) {
        // A code that differs from what the device holds and from what the
        // page shows (with a line of the answer lost, the page may show another
        // value than the device's): choosing the shown one is no edit.
        const qint64 held = device.parameter(24, 3).value;
        const int shown = static_cast<qwDeviceSetting_VELKO*>(page)->con2List()->currentIndex();
        int code = 1;
        while (code == held || code == shown)
            ++code;
        edited.edit = [code](QWidget* w) { static_cast<qwDeviceSetting_VELKO*>(w)->con2List()->setCurrentIndex(code); };
        edited.expected = {{"ATN 24,3", QByteArray::number(code) + ','}};
    } else if (product == xSimDevice::T573 || product == xSimDevice::T571) {
        const qint64 held = device.parameter(183, 2).value;
        const int code = held == 1 ? 3 : 1;
        edited.edit = [code](QWidget* w) {
            xqComboBox* list = static_cast<qwDeviceSetting_T57X*>(w)->baudList(1);
            list->setCurrentIndex(list->findData(code));
        };
        edited.expected = {{"USER 183,2", QByteArray::number(code) + ','}};
    } else {
        const auto name = [](QWidget* w) -> qwShipStaticData* {
            if (auto* k765 = qobject_cast<qwAisSetting_K765*>(w))
                return k765->staticData();
            return static_cast<qwClassBPage*>(w)->staticData();
        };
        edited.edit = [name](QWidget* w) { xDeviceCheck::type(name(w)->nameField(), "EDITED NAME"); };
        edited.expected = {{"SSD", ""}};
    }
    wrong = check.program(edited, page, page->programButton(), programming);
    if (!wrong.isEmpty())
        return QStringLiteral("one edit:\n") + typedKey + wrong;
    if ((product == xSimDevice::K765 || product == xSimDevice::K740 || product == xSimDevice::R310)
        && edited.expected.contains("SSD")) {
        // The name changed, every other field of SSD as the device held it.
        QByteArrayList before = check.before("SSD").split(',');
        before[1] = "EDITED NAME";
        if (check.value("SSD") != before.join(','))
            return QStringLiteral("SSD holds [%1], not [%2]")
                .arg(QString::fromLatin1(check.value("SSD")), QString::fromLatin1(before.join(',')));
    }
    if (state.timesRefresh())
        return lateRefreshCheck(rig, product, state, check, programming);
    return QString();
}

xDeviceStates keyStates(xSimDevice::Product product, xCheckBudget budget)
{
    const QByteArray query = product == xSimDevice::R310 ? "!AIAIQ,CEK" : "$AIAIQ,CEK";
    return xDeviceStates({xDeviceStates::encryptionKey()}, {query}, budget);
}

void addSlices(const xDeviceStates& states)
{
    // Two cores shared with six busy ones took over 12 s a key state.
    constexpr int slice = 10;
    QTest::addColumn<int>("first");
    QTest::addColumn<int>("count");
    for (int first = 0; first < states.count(); first += slice) {
        const int count = qMin(slice, states.count() - first);
        QTest::addRow("states %d-%d", first, first + count - 1) << first << count;
    }
}

QString checkSlice(xSimDevice::Product product, const xDeviceStates& states)
{
    QFETCH(int, first);
    QFETCH(int, count);
    Rig rig(product);
    return states.check([&](const xDeviceState& state) { return settingsStateCheck(rig, product, state); }, first,
                        count);
}

} // namespace tSettingsStates
