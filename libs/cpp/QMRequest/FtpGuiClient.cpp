#include <QMRequest/FtpGuiClient.h>

#include <QMRequest/FtpClient.h>

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace QMRequest {

namespace {

const char* const kDefaultHost = "127.0.0.1";

template <typename Box>
Box* tightBox()
{
    auto* box = new Box;
    box->setContentsMargins(0, 0, 0, 0);
    box->setSpacing(0);
    return box;
}

}  // namespace

FtpGuiClient::FtpGuiClient(QWidget* parent)
    : QWidget(parent)
    , m_host(new QLineEdit)
    , m_user(new QLineEdit)
    , m_password(new QLineEdit)
    , m_login(new QPushButton(tr("&Login")))
    , m_path(new QLineEdit)
    , m_go(new QPushButton(tr("&Go")))
    , m_files(new QTreeWidget)
    , m_client(new FtpClient(this))
{
    m_files->setHeaderLabels(QStringList{tr("Name"), tr("LastModified")});

    auto* refreshButton = new QPushButton(tr("Rfr"));
    connect(refreshButton, SIGNAL(clicked()), this, SLOT(slotRefresh()));
    auto* testButton = new QPushButton(tr("Test"));
    connect(testButton, SIGNAL(clicked()), this, SLOT(slotTest()));

    m_host->setText(QLatin1String(kDefaultHost));
    m_user->setText(QStringLiteral("ftpuser"));
    m_password->setText(QStringLiteral("vorpine"));
    m_path->setText(QStringLiteral("/ChipsBnk-FlashDisk-01"));

    connect(m_login, SIGNAL(clicked()), this, SLOT(slotLogin()));
    connect(m_go, SIGNAL(clicked()), this, SLOT(slotGo()));
    connect(m_files, SIGNAL(itemDoubleClicked(QTreeWidgetItem*,int)), this,
            SLOT(slotItemDoubleClicked(QTreeWidgetItem*,int)));

    buildLayout(refreshButton, testButton);
}

void FtpGuiClient::buildLayout(QPushButton* refreshButton, QPushButton* testButton)
{
    auto* serverRow = tightBox<QHBoxLayout>();
    serverRow->addWidget(new QLabel(tr("Host:")));
    serverRow->addWidget(m_host);
    serverRow->addWidget(new QLabel(tr("User:")));
    serverRow->addWidget(m_user);
    serverRow->addWidget(new QLabel(tr("Password:")));
    serverRow->addWidget(m_password);
    serverRow->addWidget(m_login);

    auto* pathRow = tightBox<QHBoxLayout>();
    pathRow->addWidget(new QLabel(tr("Path:")));
    pathRow->addWidget(m_path);
    pathRow->addWidget(m_go);
    pathRow->addWidget(refreshButton);

    auto* window = tightBox<QVBoxLayout>();
    window->addLayout(serverRow);
    window->addLayout(pathRow);
    window->addWidget(m_files);
    window->addWidget(testButton);
    setLayout(window);
}

void FtpGuiClient::slotLogin() {}

void FtpGuiClient::slotGo()
{
    m_client->cd(m_path->text());
    slotRefresh();
}

void FtpGuiClient::slotCd(QString folder)
{
    m_client->cd(folder);
    slotRefresh();
}

void FtpGuiClient::slotRefresh()
{
    m_files->clear();
    m_files->addTopLevelItem(new QTreeWidgetItem(QStringList{QStringLiteral("..")}));
}

void FtpGuiClient::slotItemDoubleClicked(QTreeWidgetItem* item, int /*column*/)
{
    // The tree is cleared below, so the text is taken first.
    const QString folder = item ? item->text(0) : QString();
    m_client->cd(folder);
    slotRefresh();
}

void FtpGuiClient::slotTest()
{
    m_client->put(QString::fromLatin1("!!!NIRHKXHO!!!").toLatin1(), QStringLiteral("TestFile.txt"));
}

}  // namespace QMRequest
