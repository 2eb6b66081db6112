#pragma once

// The FTP engine: numbered channels, each one FTP connection. A channel's
// operation is started by one call and finished by calling fceDriver on the
// same channel until it returns 0 (done) or a negative error code; with the
// blocking parameter set, the starting call finishes the operation itself and
// returns its result. Every call returns a non-negative value on success and a
// negative error code (below) otherwise.
//
// Texts are zero-terminated UTF-8; the engine copies them. A path, name,
// command, user name or password holding CR or LF is refused before anything
// is sent; a text with a NUL inside cannot be passed at all (it would end
// early), so callers holding such a text must refuse it themselves.
//
// Different channels may be driven from different threads at the same time;
// the calls of one channel come from one thread at a time, except fceAbort,
// which may come while another thread drives the channel.

// Parameters of fceSetInteger.
enum EFceParameter : int {
    eFceBlocking = 6,   // 1: calls finish before they return; 0: fceDriver finishes them
    eFcePort = 9,       // the server port, unless the server address names one
    eFcePassive = 12,   // 1: passive mode; 0: active mode
    eFceSecurity = 100, // an EFceSecurity value
    // 1: fcePutFile sends the file under its own name and checks its size,
    // for servers that refuse renames (a stopped transfer then leaves the
    // file cut); 0, the default: under its part name, renamed once whole.
    eFceSendInPlace = 101,
};

// Transport security of the next fceConnect (TLS when offered until set).
// With TLS, the server's certificate is verified against the system's store
// and the CA file named by the setting "FTPSCAFile" (the user's value, else
// the application's; empty: none). A certificate that is not trusted fails
// the login; there is no falling back to plain FTP then.
enum EFceSecurity : int {
    eFcePlain = 0,        // plain FTP: the password travels in clear
    eFceTLSIfOffered = 1, // explicit TLS when the server offers it, else plain
    eFceTLSRequired = 2,  // explicit TLS on the control and data connections, or fail
};

// The mode of fceSetMode: binary transfers (the letter B).
constexpr int kFceBinaryMode = 66;

// The temporary name that a file is sent under (fcePutFile): the name and a
// piece of the upload's own (8 hex digits) between this prefix and the
// file's own extension (".htbvn-part-contact.php.0a1b2c3d.php"), or
// kFcePartSuffix for a name without one, so that two uploads of one file
// at the same time never write into one part (fceGetPartName). A part left
// behind is never handed out as a script's source: web servers refuse names
// that start with ".ht" in their stock rules, and one without that rule
// runs (or refuses) the part as it runs the file. Each part is noted on
// this computer while it is sent; a part of the earliest form, one name for
// all uploads of the file (".htbvn-part-x.js.part"), goes once the file
// stands.
constexpr const char* kFcePartPrefix = ".htbvn-part-";
constexpr const char* kFcePartSuffix = ".part";
// Where a server renames over no existing file, the live file waits under
// this prefix (and the upload's piece and the ending of its part:
// ".htbvn-old-contact.php.0a1b2c3d.php") while the new one takes its name:
// it is never deleted before the new file stands. The move is noted on this
// computer (the user's data folder) before it is sent, and runs until the
// server has answered it: an abort waits for that answer, and puts the live
// file back where it moved. An upload stopped in between leaves the file
// there; the channel's next operation puts it back first, and where the
// process ended, the next fceConnect to that server and user puts it back,
// or removes it once the new file stands (fceGetSettled). A move aside or a
// part that an upload of a process still running keeps is left to it.
// Where the aside name is taken, the file waits under another such name; a
// file found under an aside name is never deleted by an upload (it may be
// the live file of another upload running), save those of the earlier fixed
// names (".htbvn-old-x.js.part", ".htbvn-old-x.js.1.part" to ".3.part"),
// which go once the new file stands (fceGetSettled tells them). Another
// upload of the same file that takes the live name between the steps
// (moving it aside itself, or putting its own file there) makes the upload
// start its replacing anew, a few times at most; what it moved aside goes
// once its file stands.
constexpr const char* kFceAsidePrefix = ".htbvn-old-";

// Error codes. -1 to -99 are libcurl's own result codes negated (for example
// -67 the login was denied, -9 the server refused a folder change, -21 a
// command was refused, -60 the server's certificate was not trusted, -64 TLS
// was required and the server has none); the engine's own codes follow.
enum EFceError : int {
    eFceNotAttached = -1001,    // fceAttach has not run
    eFceBadChannel = -1002,     // no such channel
    eFceBusy = -1003,           // an operation is running on the channel
    eFceNotConnected = -1004,   // the channel has not logged in (or was closed)
    eFceBadText = -1005,        // a text holding CR or LF, or a raw command starting with "*"
    eFceBadRemoteName = -1006,  // a remote name that cannot become a local file name
    eFceBadArgument = -1007,    // an unknown parameter or value, a missing text or buffer
    eFceBadAddress = -1008,     // a server address that is no host or host:port
    eFceBufferTooSmall = -1009, // the result does not fit into the buffer
    eFceLocalFile = -1010,      // a local file could not be read or written
    eFceAborted = -1011,        // fceAbort stopped the operation
    eFceNoHandle = -1012,       // libcurl could not set up a connection handle
    eFceIncomplete = -1013,     // the server holds a file of another size than was sent
    eFceNotReplaced = -1014,    // the file arrived whole under its temporary name, which the
                                // server did not let replace the file
    eFceServerFull = -1015,     // the server's disk or the account's quota is full (its answer
                                // 452 or 552)
    eFceNotNoted = -1016,       // this computer could not note a move aside (its notes folder
                                // full or not writable): the file was not replaced
};

// Makes the channels 0 to channels-1; once per process, never released. A
// later call changes nothing and returns the number of channels.
int fceAttach(int channels);
// Sets a parameter of the channel (EFceParameter).
int fceSetInteger(int channel, int parameter, int value);
// Starts connecting to server ("host" or "host:port") and logging in; an empty
// user logs in anonymously. A connected channel drops its connection first.
int fceConnect(int channel, const char* server, const char* user, const char* password);
// Advances the running operation: positive while it works, 0 when it has
// finished, negative when it failed. With nothing running it returns the last
// operation's result again.
int fceDriver(int channel);
// The current server folder (the entry folder after login, then each folder
// a change succeeded for), zero-terminated into buffer.
int fceGetServerDir(int channel, char* buffer, int size);
// Start the change into, the creation and the removal of a server folder, and
// the deletion of a server file. Relative paths are taken from the current
// server folder.
int fceSetServerDir(int channel, const char* path);
int fceMakeServerDir(int channel, const char* path);
int fceDelServerDir(int channel, const char* path);
int fceDelFile(int channel, const char* path);
// The local folder of the following transfers.
int fceSetLocalDir(int channel, const char* folder);
// Transfers are binary: kFceBinaryMode is the only mode.
int fceSetMode(int channel, int mode);
// Starts sending the file of that name from the local folder into the current
// server folder under the same name. The file goes up under its temporary
// name (kFcePartPrefix, fceGetPartName) and replaces the server's file of
// that name (a rename) only once the server confirmed the transfer and, where the server
// tells sizes, holds as many bytes as were sent (eFceIncomplete otherwise): a
// transfer that fails or is aborted never leaves a cut file under the name,
// only under the temporary one (fceGetPartName), which the caller removes;
// should the process end first, the next fceConnect to that server and user
// removes it.
// With eFceSendInPlace set the file goes up under its own name and only the
// size check follows.
int fcePutFile(int channel, const char* name);
// Starts fetching the file of that name from the current server folder into
// the local folder; the local file appears only once the whole file arrived.
// A name that is empty, "." or "..", or holds "/", "\" or a control
// character, is refused.
int fceGetFile(int channel, const char* name);
// Starts a full listing of the current server folder into buffer (one line per
// entry, zero-terminated, cut at size-1 bytes); flags are not used. The
// buffer must stay valid until the listing has finished.
int fceGetList(int channel, int flags, char* buffer, int size);
// Starts sending a raw command in the current server folder; a reply of 400 or
// above fails it.
int fceCommand(int channel, const char* command);
// 1 when the channel's login went over TLS, 0 when it went in clear (plain
// FTP, or TLS when offered with a server that offers none).
int fceIsEncrypted(int channel);
// 1 when the last fcePutFile replaced a file (or files, where other uploads
// of it ran at the same time) that the server then did not let be deleted
// from where it waited (an aside name, in the same folder): it is still
// there. 2 when it was
// aborted after the server was asked to put the new file in its place and
// before the server answered: the file may be the new one, and where the
// live file had been moved aside for it, that one waits there until the
// next connection settles it. 0 otherwise.
// Replaced files left (1) stay noted on this computer until the caller has
// told the user of them (fceOldFilesTold): should the process end first, or
// the channel be closed or log in to another server or user, the next
// fceConnect to that server and user names each once more, and only once.
// Until then the channel keeps them from other logins' settling.
int fceIsOldFileLeft(int channel);
// The names (in the upload's folder, one a line) of those replaced files
// when fceIsOldFileLeft is 1, or the name of the live file moved aside when
// it is 2, zero-terminated into buffer; empty otherwise.
int fceGetOldFileName(int channel, char* buffer, int size);
// The user has been told of every replaced file the channel's uploads
// reported left (fceIsOldFileLeft 1) since it last said so: their notes go,
// and no login names them again.
int fceOldFilesTold(int channel);
// The name (in the upload's folder) the last fcePutFile sent the file
// under: its part, or the file's own name with eFceSendInPlace;
// zero-terminated into buffer; empty before any, and after one that did
// not start.
int fceGetPartName(int channel, char* buffer, int size);
// What the last fceConnect found left by uploads stopped between a move aside
// and its end, and did with it: one line per file (put back, removed, or why
// not), followed by the files of earlier fixed names that the uploads since
// then removed beside their files (those the server kept are told by
// fceGetOldFileName); zero-terminated into buffer; empty when nothing was
// left. A file named as left stays noted where the login did not end (a
// failure, an abort): the next login names it again.
int fceGetSettled(int channel, char* buffer, int size);
// Makes the running operation end with eFceAborted at its next driving; a
// driving that waits for the server ends within a second. The channel stays
// ready: an aborted transfer's connection is dropped without waiting for the
// server, and the next operation logs in anew.
int fceAbort(int channel);
// The text of an error code, zero-terminated into buffer: libcurl's reason
// and the server's last reply for libcurl's codes. Never holds the password.
int fceErrorText(int channel, int code, char* buffer, int size);
// Greets the server again on the control connection (a NOOP).
int fceHello(int channel);
// Closes the connection (always blocking); the channel can connect again.
int fceClose(int channel);
