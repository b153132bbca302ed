#pragma once
#include "chartwin/ui/chartwindowfixture.h"

#include "app/settings/setup_rec.h"
#include "chart/services/imageviewer.h"

#include <QDir>
#include <QTemporaryDir>

#include <memory>

namespace orvtest {

// What the comparison viewer was asked to show: the patient and, for each
// picture, its file + "@" + date + "/" + number.
struct ViewerCall {
    QString chartNo, name;
    QStringList files;
    bool picturesOnly = false;
};

class RecordingViewer : public orv::chart::ImageViewer
{
public:
    explicit RecordingViewer(QList<ViewerCall> *calls) : m_calls(calls) {}
    void show(const QString &chartNo, const QString &patientName, const QList<orv::chart::ViewerImage> &images) override
    {
        ViewerCall c{chartNo, patientName, {}};
        for (const orv::chart::ViewerImage &i : images)
            c.files << i.file + QLatin1Char('@') + i.ymd + QLatin1Char('/') + i.no;
        *m_calls << c;
    }
    void showPicturesOnly(const QList<orv::chart::ViewerImage> &images) override
    {
        show({}, {}, images);
        m_calls->last().picturesOnly = true;
    }

private:
    QList<ViewerCall> *m_calls;
};

// The chart windows with an image folder of their own (`m_folder`, the
// capture folder of the user's department) and a recording viewer.
class CaptureFolderWindowTest : public ChartWindowTest
{
protected:
    void SetUp() override
    {
        ChartWindowTest::SetUp();
        if (IsSkipped())
            return;
        ASSERT_TRUE(m_dir.isValid());
        m_folder = QDir(m_dir.path()).filePath(QStringLiteral("cap"));
        ASSERT_TRUE(QDir().mkpath(m_folder));
        Setup_Rec().Kwa(1).Path.Capture_T = m_folder;
        orv::chart::installImageViewer(std::make_unique<RecordingViewer>(&m_calls));
    }
    void TearDown() override
    {
        orv::chart::installImageViewer(nullptr);
        ChartWindowTest::TearDown();
    }

    QTemporaryDir m_dir;
    QString m_folder;
    QList<ViewerCall> m_calls;
};

} // namespace orvtest
