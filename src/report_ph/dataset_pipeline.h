// A report pipeline: lets the report engine walk a client dataset in place, without copying it.
#pragma once

#include "engine/data_source.h"
#include "session/client_dataset.h"

namespace report_ph {

// ppBDEPipeline1..8: each reads one dataset of the report; field aliases equal the field names.
class DatasetPipeline : public engine::DataSource {
public:
    DatasetPipeline(QString name, QString userName, session::ClientDataset& dataset)
        : name_(std::move(name)), userName_(std::move(userName)), dataset_(dataset) {}

    const QString& name() const { return name_; }
    const QString& userName() const { return userName_; }
    session::ClientDataset& dataset() const { return dataset_; }

    int recordCount() const override { return dataset_.recordCount(); }
    void first() override { dataset_.first(); }
    void next() override { dataset_.next(); }
    void seek(int record) override { dataset_.seek(record); }
    bool atEnd() const override { return dataset_.atEnd(); }
    QVariant field(const QString& fieldName) const override { return dataset_.field(fieldName); }

private:
    QString name_;
    QString userName_;
    session::ClientDataset& dataset_;
};

} // namespace report_ph
