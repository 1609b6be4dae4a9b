// Calls into the solver's library, many deals at a time so that its threads share the work.
// The library is loaded on first use: loading it sets up its threads and their tables (about
// 100 MB with 15 cores), which every other command of lmc would pay for nothing.
#include "Dds.h"

#include <QtGlobal>
#include <dds/dll.h>
#include <dlfcn.h>

#include <memory>
#include <ostream>

namespace {
// The library loaded: its own name, or the one LMC_SOLVER_LIBRARY gives.
QByteArray libraryName() {
    const QByteArray name = qgetenv("LMC_SOLVER_LIBRARY");
    return name.isEmpty() ? QByteArray(DDS_SONAME) : name;
}

// The memory the solver may take, in MB: LMC_SOLVER_MEMORY_MB, or 400; 0 leaves it to the
// solver.
int memoryBound() {
    bool given = false;
    const int memory = qEnvironmentVariableIntValue("LMC_SOLVER_MEMORY_MB", &given);
    return given && memory >= 0 ? memory : 400;
}

class Solver {
public:
    Solver() : name(libraryName()), library(dlopen(name.constData(), RTLD_NOW | RTLD_LOCAL)) {
        const auto setResources =
            library ? reinterpret_cast<decltype(&SetResources)>(dlsym(library, "SetResources"))
                    : nullptr;
        if (setResources) {
            calcAllTables =
                reinterpret_cast<decltype(&CalcAllTables)>(dlsym(library, "CalcAllTables"));
            dealerParBin =
                reinterpret_cast<decltype(&DealerParBin)>(dlsym(library, "DealerParBin"));
        }
        if (!calcAllTables || !dealerParBin) {
            why = QString::fromLocal8Bit(dlerror());
            return;
        }
        // By its own sizing each thread gets the large tables, 1 GB on 15 cores for 40 deals;
        // within 400 MB the threads stay as many and the tables small: 170 MB, for about a fifth
        // more processor time. Bounds that keep some large tables cost less time but pass
        // 400 MB (800 MB: up to 440 MB); fewer threads with large tables cost far more.
        if (const int memory = memoryBound(); memory > 0) setResources(memory, 0);
    }
    Solver(const Solver&) = delete;
    Solver& operator=(const Solver&) = delete;

    bool ready() const { return calcAllTables && dealerParBin; }

    const QByteArray name;
    QString why; // when not ready
    decltype(&CalcAllTables) calcAllTables = nullptr;
    decltype(&DealerParBin) dealerParBin = nullptr;

private:
    void* library;
};

bool loaded = false;

const Solver& solver() {
    static const Solver library;
    loaded = true;
    return library;
}

int solverHand(Seat seat) {
    return PlaceIn(SolverHands, seat);
}
int solverStrain(Strain strain) {
    return PlaceIn(SolverStrains, strain);
}
int solverVulnerability(Vulnerability vulnerable) {
    switch (vulnerable) {
    case Vulnerability::Both:
        return 1;
    case Vulnerability::NorthSouth:
        return 2;
    case Vulnerability::EastWest:
        return 3;
    default:
        return 0;
    }
}

ddTableDeal solverDeal(const Deal& deal) {
    ddTableDeal table{};
    for (const Seat seat : Seats) {
        for (const Card& card : deal.hands[seat].cards())
            table.cards[solverHand(seat)][Index(card.suit)] |= 1u << card.rank;
    }
    return table;
}

QString contractText(const contractType& contract) {
    static const char* const sides[] = {"N", "E", "S", "W", "NS", "EW"};
    QString text = QLatin1String(sides[contract.seats]) + u' ' + QString::number(contract.level) +
                   StrainText(Strain(contract.denom)); // notrump first, as here
    if (contract.underTricks > 0) return text + QStringLiteral("X-%1").arg(contract.underTricks);
    if (contract.overTricks > 0) return text + QStringLiteral("+%1").arg(contract.overTricks);
    return text;
}

DoubleDummy answer(const ddTableResults& table, const DoubleDummyQuestion& question) {
    DoubleDummy dd;
    for (const Seat seat : Seats) {
        for (const Strain strain : Strains)
            dd.tricks[seat][strain] = table.resTable[solverStrain(strain)][solverHand(seat)];
    }
    parResultsMaster par{};
    ddTableResults copy = table;
    if (solver().dealerParBin(&copy, &par, solverHand(question.dealer),
                              solverVulnerability(question.vulnerable)) == RETURN_NO_FAULT) {
        dd.parScore = par.score;
        for (int n = 0; n < par.number && n < 10; ++n)
            if (par.contracts[n].level > 0) dd.parContracts << contractText(par.contracts[n]);
    }
    return dd;
}
} // namespace

std::vector<std::optional<DoubleDummy>>
SolveDoubleDummy(const std::vector<DoubleDummyQuestion>& questions) {
    std::vector<std::optional<DoubleDummy>> answers(questions.size());
    if (!solver().ready()) return answers;
    // The structures are large; the solver takes MAXNOOFTABLES deals at a time.
    auto deals = std::make_unique<ddTableDeals>();
    auto results = std::make_unique<ddTablesRes>();
    auto pars = std::make_unique<allParResults>();
    int allStrains[DDS_STRAINS] = {0, 0, 0, 0, 0};
    std::vector<std::size_t> batch;
    auto solveBatch = [&] {
        deals->noOfTables = int(batch.size());
        for (std::size_t n = 0; n < batch.size(); ++n)
            deals->deals[n] = solverDeal(questions[batch[n]].deal);
        if (!batch.empty() && solver().calcAllTables(deals.get(), -1, allStrains, results.get(),
                                                     pars.get()) == RETURN_NO_FAULT) {
            for (std::size_t n = 0; n < batch.size(); ++n)
                answers[batch[n]] = answer(results->results[n], questions[batch[n]]);
        }
        batch.clear();
    };
    for (std::size_t q = 0; q < questions.size(); ++q) {
        if (!questions[q].deal.isFull()) continue;
        batch.push_back(q);
        if (batch.size() == MAXNOOFTABLES) solveBatch();
    }
    solveBatch();
    return answers;
}

bool DoubleDummySolverReady(std::ostream& err) {
    if (solver().ready()) return true;
    err << "lmc: the double-dummy solver " << solver().name.constData()
        << " cannot be loaded, so --dd cannot run here (" << solver().why.toStdString() << ")\n";
    return false;
}

bool DoubleDummySolverLoaded() {
    return loaded;
}
