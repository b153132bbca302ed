#include "app/base/programsettings.h"

#include "app/base/orvpaths.h"
#include "app/base/regularfile.h"
#include "app/base/savefile.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QSettings>

#include <algorithm>

namespace orv::app::ProgramSettings {

namespace {

QString file() { return OrvPaths::home() + QStringLiteral("/orvsql.conf"); }

// 96374 as its argon2id hash: the default of the maintenance account's
// password and of the claims desk's re-derivation code.
constexpr auto kDefaultMaintenanceHash =
    "$argon2id$v=19$m=65536,t=2,p=1$03lfjOZktNZ4QBwcvWGWjw$eIfIGXgstMpMxhFrttveokujbD1YlHP1nOoVdIOSC3g";

QString section(const QString &key) { return key.section(QLatin1Char('/'), 0, 0); }
QString name(const QString &key) { return key.section(QLatin1Char('/'), 1); }

// A value as the file writes it: texts that the file's syntax would split
// or trim (a comma makes a list) in double quotes.
QString fileValue(const QVariant &v)
{
    QString t = v.toString();
    static const QString special = QStringLiteral(",;=\"\\");
    const bool quote = t != t.trimmed() || std::any_of(t.begin(), t.end(), [](QChar c) { return special.contains(c); });
    if (!quote)
        return t;
    t.replace(QLatin1Char('\\'), QStringLiteral("\\\\")).replace(QLatin1Char('"'), QStringLiteral("\\\""));
    return QLatin1Char('"') + t + QLatin1Char('"');
}

QStringList readLines()
{
    const RegularFile::Content f = RegularFile::read(file());
    if (f.state != RegularFile::State::Read)
        return {};
    QStringList lines = QString::fromUtf8(f.bytes).split(QLatin1Char('\n'));
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    return lines;
}

// QSettings, which reads the file, keeps what it read for the process and
// reads again only when the file's size or modification time (to the
// millisecond) changed. What it keeps may be any version the process read,
// not only the last one written: a value rewritten twice, back to the size
// the process last read, within the file system's time resolution (a few
// milliseconds; some file systems keep whole seconds) would go unseen. So
// every version written here carries a later time than the one it replaces
// and than every version the process wrote before.
QHash<QString, QDateTime> &lastStamps()
{
    static QHash<QString, QDateTime> stamps; // by file
    return stamps;
}

void saveLines(const QStringList &lines)
{
    OrvPaths::ensureHome();
    const QString path = file();
    const QFileInfo before(path);
    QDateTime floor = lastStamps().value(path);
    if (before.exists() && (!floor.isValid() || before.lastModified() > floor))
        floor = before.lastModified();
    if (!SaveFile::save(path, (lines.join(QLatin1Char('\n')) + QLatin1Char('\n')).toUtf8(),
                        SaveFile::Access::OwnerOnly))
        return;
    QDateTime stamp = QFileInfo(path).lastModified();
    QFile written(path);
    if (floor.isValid() && stamp <= floor && written.open(QIODevice::ReadWrite)) {
        // The next millisecond, or the next second (or two) where the file
        // system keeps no finer time.
        for (const int ms : {1, 1000, 2000}) {
            written.setFileTime(floor.addMSecs(ms), QFileDevice::FileModificationTime);
            stamp = QFileInfo(path).lastModified();
            if (stamp > floor)
                break;
        }
    }
    lastStamps().insert(path, stamp);
}

// Where `key` stands in `lines`: the line holding it (replace), else the line
// after its section's last entry (insert), else -1 (no such section).
struct Place {
    int at = -1;
    bool found = false;
};
Place placeOf(const QStringList &lines, const QString &key)
{
    Place p;
    bool inSection = false;
    for (int i = 0; i < lines.size(); ++i) {
        const QString t = lines.at(i).trimmed();
        if (t.startsWith(QLatin1Char('['))) {
            if (inSection)
                break;
            inSection = t == QLatin1Char('[') + section(key) + QLatin1Char(']');
            if (inSection)
                p.at = i + 1;
            continue;
        }
        if (!inSection || t.isEmpty() || t.startsWith(QLatin1Char(';')))
            continue;
        p.at = i + 1;
        if (t.section(QLatin1Char('='), 0, 0).trimmed() == name(key)) {
            p.at = i;
            p.found = true;
            break;
        }
    }
    return p;
}

} // namespace

const QList<Setting> &settings()
{
    static const QList<Setting> all = {
        {"database/login_id", QStringLiteral("sa"),
         "데이터베이스 로그인 ID (PostgreSQL의 역할). 암호는 OrvSql.ini 첫 줄"},
        {"database/connect_timeout", 5,
         "데이터베이스 서버에 연결할 때 기다리는 가장 긴 시간 (초, 2에서 60까지). 느린 네트워크에서는 늘리십시오"},
        {"database/answer_timeout", 30,
         "데이터베이스 서버가 명령에 답하기를 기다리는 가장 긴 시간 (초, 2에서 600까지). 이 시간 안에 답이 없으면 "
         "서버에 연결할 수 없다고 알립니다. 가장 오래 걸리는 작업보다 넉넉히 길어야 합니다"},
        {"maintenance/password", QString::fromLatin1(kDefaultMaintenanceHash),
         "관리자 계정 orv의 암호 해시 (argon2id, 기본 96374). 바꾸려면 새 암호를 그대로 쓰면 "
         "다음 시작 때 해시로 바뀝니다. 사용자 등록의 orv 행이 있으면 그 암호가 쓰입니다"},
        {"maintenance/code", QStringLiteral("KTW2748"), "관리자 모드 코드 (로그인 상태 표시를 두 번 누를 때)"},
        {"claims/recalc_code", QString::fromLatin1(kDefaultMaintenanceHash),
         "청구관리 \"다시계산(수납액 다시산정)\" 확인 코드의 해시 (argon2id, 기본 96374)"},
        {"login/pwhash_opslimit", 2, "암호 해시의 반복 횟수 (argon2id, 2보다 작게 할 수 없음)"},
        {"login/pwhash_memlimit", 67108864, "암호 해시의 메모리 바이트 (64 MiB보다 작게 할 수 없음)"},
        {"web/support_url", QStringLiteral("https://www.example.com/orvsql/support"), "목록의 \"사이버 AS센터\" 웹 주소"},
        {"web/partner_url", QStringLiteral("https://www.example.com/orvsql/partner"), "협력업체 웹 주소"},
        {"web/partner_name", QStringLiteral("협력업체"), "목록에 보이는 협력업체 이름"},
        {"workstation/name", QString(),
         "이 워크스테이션의 이름 (차트 번호를 정하는 동안 person에 남는 \"^\" 행). 비우면 컴퓨터 이름. "
         "워크스테이션마다 달라야 합니다"},
        {"approval/program", QString(),
         "현금영수증 승인 프로그램의 경로. 비우면 승인 요청을 보내지 않습니다 (README의 \"현금영수증 승인\")"},
        {"approval/timeout_ms", 30000, "현금영수증 승인 프로그램의 응답을 기다리는 시간 (밀리초)"},
        {"nhic/program", QStringLiteral("orvsql_nhic.exe"),
         "자격조회 프로그램 (프로그램 폴더 기준 경로). 인수 없이 실행됩니다"},
        {"nhic/port", 9050, "자격조회 프로그램이 요청을 받는 UDP 포트 (127.0.0.1)"},
        {"outside/launcher", QString(),
         "청구 전송 프로그램 같은 외부 프로그램 앞에 붙일 실행 프로그램과 인수 (예: wine). 비우면 그대로 실행합니다"},
        {"drg/grouper_timeout_ms", 30000, "DRG 분류프로그램의 결과 파일을 기다리는 시간 (밀리초)"},
        {"analyzer/com1", QStringLiteral("/dev/ttyS0"), "검사장비 인터페이스의 COM1이 가리키는 직렬 포트 장치"},
        {"analyzer/com2", QStringLiteral("/dev/ttyS1"), "검사장비 인터페이스의 COM2가 가리키는 직렬 포트 장치"},
        {"analyzer/com3", QStringLiteral("/dev/ttyS2"), "검사장비 인터페이스의 COM3이 가리키는 직렬 포트 장치"},
        {"analyzer/com4", QStringLiteral("/dev/ttyS3"), "검사장비 인터페이스의 COM4가 가리키는 직렬 포트 장치"},
    };
    return all;
}

QVariant value(const QString &key)
{
    for (const Setting &s : settings())
        if (key == QLatin1String(s.key))
            return value(key, s.defaultValue);
    return value(key, QVariant());
}

QVariant value(const QString &key, const QVariant &defaultValue)
{
    // QSettings opens the file as it is: a FIFO there would hold the program.
    if (!RegularFile::isRegular(file()))
        return defaultValue;
    QSettings s(file(), QSettings::IniFormat);
    return s.value(key, defaultValue);
}

void setValue(const QString &key, const QVariant &v)
{
    QStringList lines = readLines();
    const QString line = name(key) + QLatin1Char('=') + fileValue(v);
    const Place p = placeOf(lines, key);
    if (p.found)
        lines[p.at] = line;
    else if (p.at >= 0)
        lines.insert(p.at, line);
    else
        lines << QString() << QLatin1Char('[') + section(key) + QLatin1Char(']') << line;
    saveLines(lines);
}

void writeDefaults()
{
    if (QFile::exists(file()))
        return;
    QStringList lines{QStringLiteral("; OrvSql 설치 설정. 이 파일은 소유자만 읽을 수 있습니다."),
                      QStringLiteral("; ';'로 시작하는 줄은 설명입니다. 바꾼 값은 프로그램을 다시 시작하면 쓰입니다.")};
    QString current;
    for (const Setting &s : settings()) {
        const QString key = QLatin1String(s.key);
        if (section(key) != current) {
            current = section(key);
            lines << QString() << QLatin1Char('[') + current + QLatin1Char(']');
        }
        lines << QStringLiteral("; ") + QString::fromUtf8(s.comment) << name(key) + QLatin1Char('=') + fileValue(s.defaultValue);
    }
    saveLines(lines);
}

Verdict fileRefusal()
{
    Verdict v = RegularFile::settingsRefusal(file());
    if (!v.ok)
        v.text += QStringLiteral("\n\n이 설정 없이는 데이터베이스 로그인 ID와 관리자 암호 같은 설치 설정을 알 수 없어 "
                                 "프로그램을 끝냅니다. 고친 뒤 다시 시작하십시오.");
    return v;
}

QString dbLoginId() { return value(QStringLiteral("database/login_id")).toString(); }

} // namespace orv::app::ProgramSettings
