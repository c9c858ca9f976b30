// One keystroke in a filter of the member picker on a file of 100,000 members: the statement runs
// and the grid holds its first rows. Target: well under 50 ms for every kind of filter, including
// one that matches nothing (the whole table is read) and one that matches nearly every member.
// On PostgreSQL when VTR_TEST_PGSQL names a server.
#include "BenchDatabase.h"
#include "LargeDatabase.h"
#include "app/AppScreens.h"
#include "db/Database.h"
#include "members/TFrmQueryUserInfo.h"
#include "screen/LoginState.h"
#include "screen/SqlGridModel.h"

#include <QCoreApplication>
#include <QFile>

#include <benchmark/benchmark.h>

namespace {
// answers nothing and shows nothing: the picker only runs statements here
class SilentUi : public UiPort {
public:
    void showMessage(const QString&, const QString&) override {}
    void showError(const QString& text) override { throw std::runtime_error(text.toStdString()); }
    bool askYesNo(const QString&, const QString&) override { return false; }
    bool askOkCancel(const QString&, const QString&) override { return false; }
    std::optional<QString> askText(const QString&, const QString&, const QString&) override { return {}; }
    QString chooseSaveFile(const QString&, const QString&, const QString&) override { return {}; }
    QString chooseFolder(const QString&) override { return {}; }
    void openUrl(const QString&) override {}
    void showScreen(ScreenModel& screen, ShowMode) override { screen.shown(); }
    void closeScreen(ScreenModel& screen) override { screen.closed(); }
    bool isScreenVisible(const ScreenModel&) const override { return false; }
    void quit(int) override {}
};

struct PickerOnLargeFile {
    Database db;
    LoginState state;
    SilentUi ui;
    std::unique_ptr<AppScreens> screens;
    TFrmQueryUserInfo* picker = nullptr;

    PickerOnLargeFile() : db(BenchDatabase::config(QStringLiteral("memberpicker"))) {
        db.open();
        LargeDatabase::addMembers(db, 100000);
        screens = std::make_unique<AppScreens>(db, state, ui);
        picker = static_cast<TFrmQueryUserInfo*>(screens->find(QStringLiteral("TFrmQueryUserInfo")));
        ui.showScreen(*picker, ShowMode::Modeless);
    }
};

PickerOnLargeFile& fixture() {
    static PickerOnLargeFile f;
    return f;
}

void keystroke(benchmark::State& state, const char* fieldName, const QString& typed) {
    BenchDatabase::label(state);
    TFrmQueryUserInfo& picker = *fixture().picker;
    Field& field = *picker.field(QLatin1String(fieldName));
    for (auto _ : state) {
        field.text = typed;
        picker.fire(field.name(), ScreenModel::Event::Change);
        benchmark::DoNotOptimize(picker.members().rowCount());
    }
    state.counters["rows_shown"] = picker.members().rowCount();
}

void BM_CardFilter_ManyMatches(benchmark::State& s) {
    keystroke(s, "edtUserCard", QStringLiteral("1"));
}
void BM_CardFilter_OneMatch(benchmark::State& s) {
    keystroke(s, "edtUserCard", QStringLiteral("00199999"));
}
void BM_NameFilter_NoMatch(benchmark::State& s) {
    keystroke(s, "edtUserName", QStringLiteral("zz"));
}
void BM_NameFilter_Apostrophe(benchmark::State& s) {
    keystroke(s, "edtUserName", QStringLiteral("会员'9"));
}
void BM_NameFilter_Cleared(benchmark::State& s) {
    keystroke(s, "edtUserName", QString());
}
} // namespace

BENCHMARK(BM_CardFilter_ManyMatches)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CardFilter_OneMatch)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_NameFilter_NoMatch)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_NameFilter_Apostrophe)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_NameFilter_Cleared)->Unit(benchmark::kMillisecond);

int main(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    BenchDatabase::finish();
    return 0;
}
