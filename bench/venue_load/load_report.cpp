/*
 * Holds one run's latencies and failures per step. addFailure counts each failure both by step and
 * by its distinct "step: message" text, and percentile reads the nearest rank from a sorted copy
 * of the samples.
 */
#include "load_report.h"

#include <algorithm>
#include <cmath>
#include <numeric>

QString LoadReport::name(Step step)
{
    switch (step) {
    case Step::Pairing:
        return QStringLiteral("pairing");
    case Step::SearchFirstPage:
        return QStringLiteral("search, first page");
    case Step::SearchRest:
        return QStringLiteral("search, rest");
    case Step::StatusRead:
        return QStringLiteral("status read");
    case Step::PlaylistChange:
        return QStringLiteral("playlist change");
    case Step::Order:
        return QStringLiteral("order");
    case Step::OperatorCall:
        return QStringLiteral("operator call");
    }
    return {};
}

void LoadReport::addFailure(Step step, const QString &message)
{
    ++m_failures[int(step)];
    ++m_failureTexts[name(step) + QStringLiteral(": ") + message];
}

int LoadReport::failures() const
{
    return std::accumulate(m_failures.begin(), m_failures.end(), 0);
}

double LoadReport::percentile(std::vector<double> samples, double p)
{
    if (samples.empty())
        return 0;
    std::sort(samples.begin(), samples.end());
    // With 7 samples and p = 0.5, rank = ceil(3.5) = 4, so the 4th smallest is returned. The rank
    // is at least 1, and the min below caps it at the sample count.
    const auto rank = std::max<std::size_t>(1, std::size_t(std::ceil(p * double(samples.size()))));
    return samples[std::min(rank, samples.size()) - 1];
}
