#pragma once

#include <QString>
#include <QStringList>
#include <array>
#include <map>
#include <vector>

// Latencies and failures of one run, per measured step.
class LoadReport
{
public:
    enum class Step { Pairing, SearchFirstPage, SearchRest, StatusRead, PlaylistChange, Order, OperatorCall };
    static constexpr int StepCount = 7;
    static QString name(Step step);

    void addLatency(Step step, double milliseconds) { m_latencies[int(step)].push_back(milliseconds); }
    void addFailure(Step step, const QString &message);
    void addOrderCode(const QString &code) { m_orderCodes << code; }

    const std::vector<double> &latencies(Step step) const { return m_latencies[int(step)]; }
    int failures(Step step) const { return m_failures[int(step)]; }
    int failures() const;
    // Each distinct failure text with how often it came.
    const std::map<QString, int> &failureTexts() const { return m_failureTexts; }
    const QStringList &orderCodes() const { return m_orderCodes; }

    // Nearest-rank percentile, p in (0, 1]; 0 for no samples.
    static double percentile(std::vector<double> samples, double p);

private:
    std::array<std::vector<double>, StepCount> m_latencies;
    std::array<int, StepCount> m_failures{};
    std::map<QString, int> m_failureTexts;
    QStringList m_orderCodes;
};
