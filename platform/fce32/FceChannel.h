#pragma once

#include <QByteArray>
#include <QList>
#include <QSet>
#include <QString>

#include <atomic>
#include <chrono>
#include <memory>
#include <mutex>
#include <utility>

#include <curl/curl.h>

class QFile;
class CSafeFileWriter;

// A move aside or a part noted on this computer (FceChannel.cpp).
struct SFceAsideNote
{
    QByteArray path; // the aside file, or the part
    QByteArray live;
    bool part = false;
    // Of a move aside: when it was noted (seconds since the epoch; 0 where
    // an earlier version noted it without), and the part of its upload.
    qint64 noted = 0;
    QByteArray forPart{};
    // A login found the part still there after the move, and removed it:
    // the new file never took the live name.
    bool newNeverStood = false;
    // One note per file: the time and the part only describe it.
    bool operator==(const SFceAsideNote& other) const
    {
        return path == other.path && live == other.live && part == other.part;
    }
};

// One channel of the engine: one libcurl easy handle that keeps the control
// connection and the login between operations, and a multi handle of its own
// that advances the running operation in Driver. The channel keeps the
// current server folder itself and names every folder to libcurl by its
// absolute path, so libcurl changes folders only when the folder differs.
class CFceChannel
{
public:
    CFceChannel();
    ~CFceChannel();
    CFceChannel(const CFceChannel&) = delete;
    CFceChannel& operator=(const CFceChannel&) = delete;

    int SetInteger(int parameter, int value);
    int Connect(const char* server, const char* user, const char* password);
    int Driver();
    int GetServerDir(char* buffer, int size);
    int SetServerDir(const char* path);
    int MakeServerDir(const char* path);
    int DelServerDir(const char* path);
    int DelFile(const char* path);
    int SetLocalDir(const char* folder);
    int SetMode(int mode);
    int PutFile(const char* name);
    int GetFile(const char* name);
    int GetList(int flags, char* buffer, int size);
    int Command(const char* command);
    int IsEncrypted();
    int IsOldFileLeft();
    int GetOldFileName(char* buffer, int size);
    int OldFilesTold();
    int GetPartName(char* buffer, int size);
    int GetSettled(char* buffer, int size);
    int Abort();
    int ErrorText(int code, char* buffer, int size);
    int Hello();
    int Close();

private:
    enum class EOperation { eNone, eConnect, eChangeDir, eQuote, ePut, eGet, eList };

    // 0 when an operation may start: logged in, nothing running.
    int CanStart() const;
    // Starts the command verb with a path, once the path is checked.
    int StartPathCommand(const char* verb, const char* path);
    // Starts a command of the current folder (MKD, RMD, DELE, raw, NOOP).
    int StartQuote(const QByteArray& command);
    // Notes a local file that cannot be opened for the error text.
    int LocalFileFailure(const QString& reason);
    // Resets the options of the previous operation, adds the handle to the
    // multi handle and, when blocking, drives the operation to its end.
    int Begin(EOperation operation, const QByteArray& url, bool noBody);
    int Step();
    // An upload's next step once the running one has ended with code.
    void StepPut(CURLcode code);
    // Whether the running step renames the live file (aside, or back): an
    // abort waits for the server's answer to it.
    bool IsMovingLiveFile() const;
    // The step of an aborted upload once the server answered the rename of
    // the live file: puts a file moved aside back, then ends the abort.
    void StepAbortedMove(CURLcode code);
    // Notes, as an abort stops a put, whether the file may have been replaced.
    void NoteStoppedPut();
    // After the server confirmed an upload, asks it for the file's size.
    void StartSizeCheck();
    // The upload's result once the size check has ended; detail tells a
    // size that differs.
    int SizeCheckResult(CURLcode code, QByteArray& detail);
    // Fails the upload whose whole part the server did not let replace the
    // file; more is added to what the error text tells.
    void FinishNotReplaced(const QByteArray& more);
    // Moves the live file aside, once the move is noted on this computer
    // (the upload fails when it cannot be).
    void MoveAside();
    // The move aside to that name is over: its note goes.
    void ForgetMoveAside(const QByteArray& asideName);
    // The file moved aside to that name, replaced by the new one, stays on
    // the server: its note stays, kept from settling, until the caller has
    // told it (OldFilesTold).
    void KeepUntilTold(const QByteArray& asideName);
    // This process no longer keeps those from being settled: the next login
    // names them.
    void ReleaseUntold();
    // This process no longer keeps the moves aside and the part from being
    // settled.
    void ReleaseInFlight();
    // Notes the part of the upload starting, so that the next connection
    // removes it should this process end before it took the name.
    void NotePart();
    // This process no longer keeps the part from being settled; with gone,
    // its note goes too (it took the name).
    void ReleasePart(bool gone);
    // The new file took the live name: the files moved aside for it go.
    void RemoveMovedAside();
    // The commands that put the part in the file's place.
    QList<QByteArray> PartTakesNameCommands() const;
    // The fixed names earlier versions of this program gave the parts and
    // the old versions of the file name.
    static QList<QByteArray> EarlierNamesOf(const QByteArray& name);
    // Once the new file stands, removes what is left under those names
    // beside it (asked for one by one), and then ends the upload.
    void ClearEarlier();
    void AskEarlier();
    void StepEarlier(CURLcode code);
    // Whether name has the form the version before this one gave parts and
    // old versions (prefix, the file's name, a dot, 8 hex digits, ".part")
    // and cannot be one of this version's.
    static bool IsEarlierTaggedName(const QByteArray& name);
    // Then, once a connection and folder, lists the folder for such names
    // of every file and removes them (named with the replaced files left
    // where the server keeps them); then ends the upload.
    void FindTaggedEarlier();
    void StepTaggedListing(CURLcode code);
    // A piece of a name that no other upload uses: 8 random hex digits.
    static QByteArray NewTag();
    // The name a file is sent under, and the name a live file waits under
    // while a new one takes its name, in an upload of that tag.
    static QByteArray PartNameOf(const QByteArray& name, const QByteArray& tag);
    static QByteArray AsideNameOf(const QByteArray& name, const QByteArray& tag);
    // The next step of settling, after the login, what uploads stopped
    // between a move aside and its end left on this server.
    void StepSettle(CURLcode code);
    // Starts settling the first noted move aside left; false when none is.
    bool SettleNext();
    // Settles the move aside of m_settleNote by what is on the server (1
    // there, 0 not, -1 unknown): the aside file, the live file and the
    // upload's part. True when a step started; else the note is settled or
    // kept, with what is told.
    bool DecideAside(int aside, int live, int part);
    // Whether the server may still carry out the move of m_settleNote.
    bool IsSettleNoteYoung() const;
    // Keeps m_settleNote for a later login, with whether its part was seen
    // (it goes, and the note keeps that); told, if any.
    void KeepSettleNote(int part, const QByteArray& told);
    // The listing of the folder being settled now holds the file, or not.
    void SettleSeen(const QByteArray& path, bool there);
    // Starts the one listing of the folder the notes of a folder look at.
    void ListSettleFolder(const QByteArray& folder);
    // Starts removing the names of the version before (IsEarlierTaggedName)
    // the listing of the folder showed; false when it showed none.
    bool RemoveSettleTagged();
    // What the listing of the folder tells of the file at path: 1 there, 0
    // not there, -1 unknown (a file of another folder, a listing that
    // failed, or one that may leave out names beginning with ".ht").
    int ListedState(const QByteArray& path) const;
    // The commands of a step that asks the server for the files' SIZE:
    // binary mode first, once a login.
    QList<QByteArray> SizeCommands(const QList<QByteArray>& paths);
    // Ends the login's settling, and the login with result.
    void FinishSettling(int result);
    // The absolute server path of a name in the current folder.
    QByteArray AbsoluteOf(const QByteArray& name) const;
    // Runs the commands in the current folder as the running operation's
    // next step; with listed, then lists that folder's names (with those
    // beginning with a dot asked for by "-a" where dotNames).
    void Restart(const QList<QByteArray>& commands, const QByteArray& listed = QByteArray(),
                 bool dotNames = false);
    void Finish(int result, const QByteArray& detail = QByteArray());
    void TearDown();
    // Shuts down the connection libcurl keeps for the next operation.
    void DropKeptConnection();
    QByteArray UrlOf(const QByteArray& folder, const QByteArray& name = QByteArray()) const;
    QByteArray Scrub(QByteArray text) const;

    static size_t OnWrite(char* data, size_t size, size_t count, void* user);
    static size_t OnRead(char* data, size_t size, size_t count, void* user);
    static int OnProgress(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t);
    static size_t OnHeader(char* data, size_t size, size_t count, void* user);
    static int OnCloseSocket(void* user, curl_socket_t socket);

    std::mutex m_mutex;
    std::atomic<bool> m_abort{false};
    // When the running step saw the abort, while it waited for the server's
    // answer to a rename of the live file: how long it waits on.
    bool m_abortSeen = false;
    std::chrono::steady_clock::time_point m_abortDeadline;

    // Parameters.
    bool m_blocking = false;
    int m_port = 21;
    bool m_passive = true;
    int m_security = 1; // EFceSecurity: TLS when offered
    bool m_sendInPlace = false;

    // The connection.
    CURL* m_easy = nullptr;
    CURLM* m_multi = nullptr;
    QByteArray m_urlHost;  // host[:port] as the URL names it
    int m_controlPort = 0; // the server's port of the control connection
    QByteArray m_password; // kept only to keep it out of error texts
    bool m_connected = false;
    bool m_encrypted = false; // the server accepted AUTH before the login
    QByteArray m_serverDir;   // absolute, "/" for the root
    QString m_localDir;

    // The running operation.
    EOperation m_operation = EOperation::eNone;
    int m_result = 0;
    curl_slist* m_quote = nullptr;
    QByteArray m_targetDir;
    char* m_listBuffer = nullptr;
    int m_listSize = 0;
    int m_listUsed = 0;
    std::unique_ptr<QFile> m_readFile;
    qint64 m_putSize = 0;
    // An upload's steps: sending the part, its SIZE check, its rename; for
    // a server that renames over no existing file, the live file moved
    // aside, the part renamed, and the old file removed (or moved back when
    // the part could not take its name).
    enum class EPutStep {
        eSending,
        eCheckingSize,
        eRenaming,
        eMovingAside,
        eRenamingOverAside,
        eRemovingAside,
        eAskingEarlier,
        eRemovingEarlier,
        eListingEarlier,
        eMovingBack
    };
    EPutStep m_putStep = EPutStep::eSending;
    QByteArray m_putName;
    // The names of this upload's own: the part, and where the live file
    // waits while the part takes its name; another upload of the same file
    // at the same time uses others.
    QByteArray m_partName;
    QByteArray m_asideName;
    int m_otherAsideNames = 0; // other aside names tried where the server refused one
    // Other uploads of the file at the same time can take the live name
    // between the steps (moving it aside first, or putting their own file
    // there): the steps start again, so many times at most.
    int m_replaceRounds = 0;
    bool m_triedFreeName = false; // the part's rename tried again where no live file was to move
    // The files this upload moved aside that the new file has replaced or
    // that another upload's file replaced meanwhile: they go once the new
    // file stands.
    QList<QByteArray> m_movedAside;
    int m_removing = 0;                 // the one being removed
    QList<QByteArray> m_earlier; // the earlier fixed names the running step asks for or removes
    // Those found there (or on a server that tells no sizes, perhaps there),
    // each with whether the server told its size.
    QList<std::pair<QByteArray, bool>> m_earlierFound;
    bool m_earlierNumbered = false; // the numbered old versions were asked for
    // The names the version before gave parts and old versions, of every
    // file: the folders listed for them this connection, the running
    // listing, whether it asked for "-a", and whether the running step
    // removes such names.
    QSet<QByteArray> m_taggedFolders;
    QByteArray m_earlierListing;
    bool m_earlierAskedDotNames = false;
    bool m_earlierTagged = false;
    bool m_deleteRefused = false;       // the server refused its removal
    QList<QByteArray> m_inFlightAsides; // the aside paths this channel noted and may put back
    // The notes of replaced files uploads left, their removal refused, that
    // the caller has not yet told.
    QList<SFceAsideNote> m_leftUntold;
    QByteArray m_notedPart;             // the path of the running upload's part, noted
    // The last put's replaced files that stayed aside, their removal refused.
    QList<QByteArray> m_oldFilesLeft;
    // The last put was aborted after the server was asked to put the new
    // file in its place and before it answered; with the live file moved
    // aside (m_asideName) first.
    bool m_replaceUnknown = false;
    bool m_stoppedAside = false;
    // Commands ("*" first: a failure is no error) that put back a live file
    // an interrupted upload left aside; sent before the next operation's.
    QList<QByteArray> m_restore;
    bool m_restoreSent = false;
    bool m_renameFromAccepted = false; // the server took RNFR: the rename's RNTO failed
    bool m_renamed = false;            // the server confirmed the RNTO after it
    // Which notes of moves aside are this server's: its host, port and user.
    QByteArray m_notesKey;
    // The connection's settling of noted moves aside: the steps of one note
    // (the aside file, the live file and the upload's part asked for where
    // the listing does not tell them, the aside file put back, or removed
    // once the new file stands, and asked for when it would not go; a part
    // removed, and asked for after; what the version before
    // left under names of its own in a folder listed, removed).
    enum class ESettleStep {
        eNone,
        eListing,
        eRemovingTagged,
        eAskingStates,
        eMovingBack,
        eRemovingAside,
        eAskingAside,
        eRemovingPart
    };
    ESettleStep m_settleStep = ESettleStep::eNone;
    QByteArray m_settleAside;
    QByteArray m_settleLive;
    bool m_settlePart = false;      // the note is of a part (m_settleAside), not of a move aside
    bool m_settlePartListed = false; // the folder's listing showed that part
    SFceAsideNote m_settleNote;     // the note being settled
    QList<QByteArray> m_settleAsked; // the paths the running step asks the server for, in order
    // The notes that stay, to be written with what this login learnt.
    QList<SFceAsideNote> m_settleRewritten;
    // The live files of old notes found neither in place nor aside.
    QList<QByteArray> m_settleGoneBoth;
    // The live files this login put back from aside.
    QSet<QByteArray> m_settlePutBack;
    // The notes read at the login, the next to settle, and those settled,
    // which go from the notes in one write at the end.
    QList<SFceAsideNote> m_settleNotes;
    qsizetype m_settleNext = 0;
    QList<SFceAsideNote> m_settledNotes;
    // Settled by naming what stays on the server: their notes go only with
    // a login that ends, whose caller has the lines that name them.
    QList<SFceAsideNote> m_settledLeft;
    // The folder last listed for settling, the names its listing held, and
    // whether it tells a name's absence too: it ended whole and showed
    // names beginning with ".ht" (aside files and parts have such names,
    // and many servers leave them out, some while they show other names
    // beginning with a dot).
    QByteArray m_settleFolder;
    bool m_settleFolderListed = false;
    QByteArray m_settleListing;
    QSet<QByteArray> m_settleNames;
    bool m_settleListingTellsAbsence = false;
    bool m_settleBinarySent = false;
    bool m_settlePlainListing = false;  // the server took no "NLST -a", and a plain one
    bool m_settleAskedDotNames = false; // the running listing asked for "-a"
    QByteArray m_settled;           // what settling did, one line each
    std::unique_ptr<CSafeFileWriter> m_saveFile;
    char m_errorBuffer[CURL_ERROR_SIZE] = {};

    // What the error texts tell.
    QByteArray m_lastReply;
    // The final reply lines of the running step, in their order.
    QList<QByteArray> m_stepReplies;
    // The reply a control connection closed during an upload's transfer
    // still brought (libcurl reads none after a failed send).
    QByteArray m_closingReply;
    int m_lastFailure = 0;
    int m_lastOsError = 0; // errno of the last failure's socket call
    QByteArray m_lastFailureDetail;
    // The last failure was a login that heard not one reply from the server.
    bool m_lastFailureUnanswered = false;
    // The failure being finished, and the last one, was that of the note of
    // a move aside on this computer: its detail is the whole text.
    bool m_noteFailed = false;
    bool m_lastFailureIsNote = false;
};
