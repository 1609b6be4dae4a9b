/*
 * Puts a solved deal into one line of text: the par with its score, then dealer and vulnerability
 * as the solver took them, then the trick table, strain by strain.
 */
#include "core/bridge/DoubleDummy.h"

QString DoubleDummyNote(const DoubleDummy& dd, const DoubleDummyQuestion& question) {
    // QString::number already writes the minus, so only a positive score needs a sign added: 420
    // becomes "+420", while 0 stays bare.
    const QString score =
        dd.parScore > 0 ? QStringLiteral("+%1").arg(dd.parScore) : QString::number(dd.parScore);
    QString note = dd.parContracts.isEmpty()
                       ? QStringLiteral("double dummy: par is to pass the deal out")
                       : QStringLiteral("double dummy: par %1, NS %2")
                             .arg(dd.parContracts.join(QStringLiteral(" or ")), score);
    const QString vulnerable =
        question.vulnerable == Vulnerability::Unknown
            ? QStringLiteral("vulnerability not shown, taken as none")
        : question.vulnerable == Vulnerability::None ? QStringLiteral("neither side vulnerable")
        : question.vulnerable == Vulnerability::Both
            ? QStringLiteral("both sides vulnerable")
            : VulnerabilityText(question.vulnerable) + QStringLiteral(" vulnerable");
    note += QStringLiteral(" (dealer %1, %2); tricks N S E W:")
                .arg(SeatName(question.dealer), vulnerable);
    // No trump gets no comma before it, so the list reads right only while Strains begins with it.
    for (const Strain strain : Strains) {
        note += (strain == Strain::NoTrump ? QStringLiteral(" ") : QStringLiteral(", ")) +
                StrainText(strain);
        for (const Seat seat : PbnDeclarers)
            note += u' ' + QString::number(dd.tricks[seat][strain]);
    }
    return note;
}
