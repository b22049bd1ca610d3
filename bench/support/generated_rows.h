// A data source whose records are computed from their number, so a benchmark can lay out any
// number of records without holding them.
#pragma once

#include "engine/data_source.h"

namespace benchsupport {

class GeneratedRows : public engine::DataSource {
public:
    explicit GeneratedRows(int count) : count_(count) {}
    int recordCount() const override { return count_; }
    void first() override { row_ = 0; }
    void next() override { ++row_; }
    void seek(int record) override { row_ = record; }
    bool atEnd() const override { return row_ >= count_; }
    QVariant field(const QString& name) const override {
        return atEnd() ? QVariant() : value(name, row_);
    }

protected:
    // Field `name` of record `row` (from 0); an invalid QVariant for a field that does not exist.
    virtual QVariant value(const QString& name, int row) const = 0;

private:
    int count_;
    int row_ = 0;
};

} // namespace benchsupport
