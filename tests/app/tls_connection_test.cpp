// The deployment's TLS settings against a real server of the test's own (tls_cluster.sh):
// "require" is refused by a server without TLS with the login window's connect box;
// "verify-ca" logs in over TLS with the right root certificate and is refused with another.
#include "widgets/form_registry.h"
#include "app/main_window.h"
#include "connection/data_module.h"
#include "connection/login_window.h"
#include "data/query.h"
#include "support/app_fixture.h"
#include "support/test_db.h"
#include "widgets/dialogs_recorder.h"
#include "widgets/modal_script.h"

#include <QDir>
#include <QProcess>
#include <QRandomGenerator>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

namespace {

class TlsConnectionTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        app_fixture::ensureWindows();
        if (QStandardPaths::findExecutable("openssl").isEmpty()) return;
        folder = new QTemporaryDir(QDir::tempPath() + "/erp-tls-XXXXXX");
        port = 40000 + static_cast<int>(QRandomGenerator::global()->bounded(20000));
        QString out;
        started = cluster("start", &out) == 0;
        password = out.trimmed();
    }

    static void TearDownTestSuite()
    {
        if (started) cluster("stop");
        delete folder;
        folder = nullptr;
        started = false;
    }

    void SetUp() override
    {
        if (QStandardPaths::findExecutable("openssl").isEmpty()) GTEST_SKIP() << "openssl is not installed";
        ASSERT_TRUE(started) << "the TLS cluster did not start";
        app_fixture::takeProgramEndRequests();
    }

    void TearDown() override { app_fixture::endLogin(); }

    static TDataModule6& dm() { return app_fixture::dataModule(); }

    static int cluster(const QString& command, QString* output = nullptr)
    {
        QProcess p;
        const QString script = QDir(test_db::sqlDir()).filePath("../tests/app/tls_cluster.sh");
        p.start("bash", {script, command, folder->path(), QString::number(port)});
        p.waitForFinished(120000);
        if (output) *output = QString::fromUtf8(p.readAllStandardOutput());
        if (p.exitCode() != 0) ADD_FAILURE() << p.readAllStandardError().toStdString();
        return p.exitCode();
    }

    static QString cert(const char* name) { return folder->filePath(QStringLiteral("certs/%1.crt").arg(name)); }

    // Logs in through a login window made with these TLS settings, as the superuser of the
    // TLS cluster; a main window that opens is closed by Esc. True when it opened.
    static bool logIn(const QString& mode, const QString& rootCert)
    {
        DeploymentSettings settings = app_fixture::settings();
        settings.port = port;
        settings.tls = {mode, rootCert};
        TForm23 login(settings, QStringLiteral("127.0.0.1"), QStringLiteral("postgres"));
        bool opened = false;
        ModalScript script;
        script.expect<TForm1>([&](TForm1* main) {
            opened = true;
            QTest::keyClick(main, Qt::Key_Escape);
        });
        login.Edit1->setText(QStringLiteral("erp_admin"));
        login.Edit2->setText(password);
        login.Button1->click();
        return opened;
    }

    static bool overTls()
    {
        Query q(&dm().ADO_DB);
        q.setSql("select ssl from pg_stat_ssl where pid = pg_backend_pid()");
        q.open();
        return q.field("ssl").asBool();
    }

    static inline QTemporaryDir* folder = nullptr;
    static inline int port = 0;
    static inline bool started = false;
    static inline QString password;
};

TEST_F(TlsConnectionTest, RequireIsRefusedWithTheConnectBoxUntilTheServerSpeaksTls)
{
    {
        DialogsRecorder boxes;
        EXPECT_FALSE(logIn("require", {}));
        ASSERT_EQ(boxes.shown().size(), 1);
        EXPECT_EQ(boxes.shown().first().text, "Подключение к БД отсутсвует (сервер: 127.0.0.1, БД: postgres)");
        EXPECT_EQ(app_fixture::takeProgramEndRequests(), QList<int>{1});
    }
    // "allow", the delivered mode, still connects to it, in the clear.
    ASSERT_TRUE(logIn("allow", {}));
    EXPECT_FALSE(overTls());

    ASSERT_EQ(cluster("ssl-on"), 0);
    ASSERT_TRUE(logIn("require", {}));
    EXPECT_TRUE(overTls());
}

TEST_F(TlsConnectionTest, VerifyCaTrustsOnlyTheNamedRootCertificate)
{
    ASSERT_EQ(cluster("ssl-on"), 0);
    ASSERT_TRUE(logIn("verify-ca", cert("root")));
    EXPECT_TRUE(overTls());

    DialogsRecorder boxes;
    EXPECT_FALSE(logIn("verify-ca", cert("other_root")));
    ASSERT_EQ(boxes.shown().size(), 1);
    EXPECT_TRUE(boxes.shown().first().text.startsWith("Подключение к БД отсутсвует"));
    app_fixture::takeProgramEndRequests();
    // The server's certificate names 127.0.0.1, so the full check passes as well.
    ASSERT_TRUE(logIn("verify-full", cert("root")));
    EXPECT_TRUE(overTls());
}

}  // namespace
