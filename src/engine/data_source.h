// What a report band reads its records from: any dataset that can be walked and asked by field
// name.
#pragma once

#include <QString>
#include <QVariant>

namespace engine {

class DataSource {
public:
    virtual ~DataSource() = default;
    virtual int recordCount() const = 0;
    virtual void first() = 0;
    virtual void next() = 0;
    // Makes record `record` (from 0) current, in constant time; recordCount() or more: at the end.
    virtual void seek(int record) = 0;
    virtual bool atEnd() const = 0;
    // Value of a field of the current record; an invalid QVariant when the field does not exist.
    virtual QVariant field(const QString& name) const = 0;
};

// A source without records: for a child report that prints only its title and summary.
class NoRecords : public DataSource {
public:
    int recordCount() const override { return 0; }
    void first() override {}
    void next() override {}
    void seek(int) override {}
    bool atEnd() const override { return true; }
    QVariant field(const QString&) const override { return {}; }
};

} // namespace engine
