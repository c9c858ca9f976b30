#pragma once

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <vector>

// A till action through its screen against the bare statements of the same action, in the same
// run: each iteration runs both arms, alternating which goes first so that neither always meets
// the WAL checkpoint. An arm is given the round's number (from 1; round 0 is the warm-up), does
// its own preparation and returns the milliseconds of its timed part (Stopwatch). The iteration
// time is the screen's; the counters give both and their ratio, of the means and of the medians
// (a few slow rounds pull a mean up).
namespace PairedArms {
class Stopwatch {
public:
    Stopwatch() : start_(std::chrono::steady_clock::now()) {}
    double ms() const {
        return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start_).count();
    }

private:
    std::chrono::steady_clock::time_point start_;
};

inline double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

template <class ScreenArm, class BareArm>
void run(benchmark::State& st, ScreenArm screenArm, BareArm bareArm) {
    std::vector<double> screenMs;
    std::vector<double> bareMs;
    // a round of each first, not counted: a till's connection prepares its statements once a
    // session, and the server plans them then
    screenArm(0);
    bareArm(0);
    int i = 1;
    for (auto _ : st) {
        double s = 0;
        double b = 0;
        if (i % 2) {
            b = bareArm(i);
            s = screenArm(i);
        } else {
            s = screenArm(i);
            b = bareArm(i);
        }
        screenMs.push_back(s);
        bareMs.push_back(b);
        st.SetIterationTime(s / 1000.0);
        ++i;
    }
    double screenSum = 0;
    double bareSum = 0;
    for (size_t k = 0; k < screenMs.size(); ++k) {
        screenSum += screenMs[k];
        bareSum += bareMs[k];
    }
    const double n = double(std::max<size_t>(screenMs.size(), 1));
    st.counters["screen_ms"] = screenSum / n;
    st.counters["bare_ms"] = bareSum / n;
    st.counters["ratio"] = bareSum > 0 ? screenSum / bareSum : 0;
    st.counters["screen_median_ms"] = median(screenMs);
    st.counters["bare_median_ms"] = median(bareMs);
    st.counters["ratio_median"] = median(bareMs) > 0 ? median(screenMs) / median(bareMs) : 0;
}
} // namespace PairedArms
