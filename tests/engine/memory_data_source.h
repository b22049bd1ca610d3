// An in-memory data source for the engine's tests: named fields over a list of rows.
#pragma once

#include "engine/data_source.h"

#include <QStringList>
#include <QVariantList>
#include <algorithm>
#include <vector>

namespace enginetest {

class MemoryDataSource : public engine::DataSource {
public:
    MemoryDataSource(QStringList fields, std::vector<QVariantList> rows)
        : fields_(std::move(fields)), rows_(std::move(rows)) {}

    // One field "N" holding the texts "1".."count" (or prefix + number).
    static MemoryDataSource numbered(int count, const QString& prefix = {}) {
        std::vector<QVariantList> rows;
        for (int i = 1; i <= count; ++i)
            rows.push_back({prefix + QString::number(i)});
        return MemoryDataSource({QStringLiteral("N")}, std::move(rows));
    }

    int recordCount() const override { return static_cast<int>(rows_.size()); }
    void first() override {
        current_ = 0;
        ++rewinds_;
    }
    void next() override { ++current_; }
    void seek(int record) override { current_ = static_cast<std::size_t>(std::max(0, record)); }
    bool atEnd() const override { return current_ >= rows_.size(); }
    QVariant field(const QString& name) const override {
        const qsizetype column = fields_.indexOf(name);
        if (column < 0 || atEnd())
            return {};
        return rows_[current_].value(column);
    }

    // How often the source was walked from its first record.
    int rewinds() const { return rewinds_; }

private:
    QStringList fields_;
    std::vector<QVariantList> rows_;
    std::size_t current_ = 0;
    int rewinds_ = 0;
};

} // namespace enginetest
