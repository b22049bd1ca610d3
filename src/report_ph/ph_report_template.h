// The template ppRelatorio of the R10 report: page, bands, elements and the eight pipelines.
#pragma once

#include "engine/data_source.h"
#include "engine/report.h"
#include "report_ph/dataset_pipeline.h"

namespace report_ph {

class PhReportData;

// Declares the report exactly once; the print-time handlers find the bands and elements they
// touch by name when they are attached, through ppRelatorio().band(...) and element<T>(...).
class PhReportTemplate {
public:
    explicit PhReportTemplate(PhReportData& data);
    PhReportTemplate(const PhReportTemplate&) = delete;
    PhReportTemplate& operator=(const PhReportTemplate&) = delete;

    engine::Report& ppRelatorio() { return report_; }

private:
    DatasetPipeline ppBDEPipeline1;
    DatasetPipeline ppBDEPipeline2;
    DatasetPipeline ppBDEPipeline3;
    DatasetPipeline ppBDEPipeline4;
    DatasetPipeline ppBDEPipeline5;
    DatasetPipeline ppBDEPipeline6;
    DatasetPipeline ppBDEPipeline7;
    DatasetPipeline ppBDEPipeline8;
    // Read by the "Filtros" section, which prints no records.
    engine::NoRecords noRecords_;
    engine::Report report_{QStringLiteral("ppRelatorio")};
};

} // namespace report_ph
