<?php
// The designer's requests in one process: the plain check runs no check of
// the settings while a signed one does, a file that changed since it was
// listed is kept when the designer removes what it downloaded, a download
// whose copy the full temporary folder cuts is refused with the system's
// reason in the log, and the names uploads are stored under. (Signatures, listing, downloads and path
// traversal over HTTP: the end-to-end test.)
require __DIR__ . '/formproc_module_support.inc';
bvn_load_library(['fm_gen_funcs.inc', 'fm_globaldata.inc', 'bvn_appCommand.inc', 'response-sender.inc',
                  'secure-file-maker.inc']);

const FORM_KEY = 'k3y-of-the-form';

class DesignerProcessor
{
    public string $folder = '';
    public int $checks = 0;
    public array $errors = [];

    public function GetFormName(): string { return 'contact'; }
    public function GetFormFileFolder(): string { return $this->folder; }
    public function LogInfo(string $message): void {}
    public function LogError(string $message): void { $this->errors[] = $message; }

    public function CheckInstallation(): array
    {
        $this->checks++;
        return ['result' => 2, 'error' => 'no sender', 'details' => ''];
    }
}

// [status, body] of one request; $detail is what the signature covers besides command, time and nonce.
function designer(DesignerProcessor $processor, string $method, string $command, ?string $detail,
                  array $get = [], array $post = []): array
{
    $time = (string)time();
    $nonce = bin2hex(random_bytes(16));
    $query = ['bvn_app_command' => $command] + $get;
    if ($detail !== null) {
        $query += ['bvn_time' => $time, 'bvn_nonce' => $nonce,
                   'bvn_sig' => hash_hmac('sha256', FM_AppCommandHandler::SignedText($command, $time, $detail, $nonce), FORM_KEY)];
    }
    return designer_again($processor, $method, $query, $post);
}

// [status, body] of a request of that address (a signed one made before).
function designer_again(DesignerProcessor $processor, string $method, array $query, array $post = []): array
{
    $_SERVER['REQUEST_METHOD'] = $method;
    $_GET = $query;
    $_POST = $post;
    http_response_code(200);
    ob_start();
    (new FM_AppCommandHandler($processor, FORM_KEY))->Handle();
    return [http_response_code(), ob_get_clean()];
}

$processor = new DesignerProcessor();
$processor->folder = bvn_temp_dir() . '/formdata';
mkdir($processor->folder);

[$status, $body] = designer($processor, 'GET', 'ping', null);
check_equal([200, ['form' => 'contact', 'answer' => 'ok']], [$status, json_decode($body, true)], 'the plain check only answers');
check_equal(0, $processor->checks, 'the plain check runs no check');
[$status, $body] = designer($processor, 'GET', 'ping', '');
check_equal(2, json_decode($body, true)['result'] ?? null, 'a signed check reports what the checks found');
check_equal(1, $processor->checks, 'a signed check runs the checks');

// A signed request for files is taken once, and only near the server's
// time: its address read again (the server's log, a proxy) gets nothing.
file_put_contents($processor->folder . '/contact.csv', "name\nAda\n");
$signed = function (string $command, int $ahead, bool $withNonce = true) {
    $time = (string)(time() + $ahead);
    $nonce = $withNonce ? bin2hex(random_bytes(16)) : '';
    $detail = $command === 'get' ? "data\ncontact.csv" : '';
    return ['bvn_app_command' => $command, 'bvn_kind' => 'data', 'bvn_name' => 'contact.csv', 'bvn_time' => $time]
        + ($withNonce ? ['bvn_nonce' => $nonce] : [])
        + ['bvn_sig' => hash_hmac('sha256', FM_AppCommandHandler::SignedText($command, $time, $detail, $nonce), FORM_KEY)];
};
// The designer's clock may be some minutes off the server's (a shared
// host's often is): such a request is taken, once; one further off, a replay
// and one whose record cannot be written are refused, each saying why.
$answers = [];
$refusal = function (array $answer) {
    return $answer[0] === 200 ? 200 : $answer[0] . ' ' . explode("\n", $answer[1])[0];
};
foreach (['get', 'list', 'log'] as $command) {
    $address = $signed($command, 0);
    $answers["$command once"] = designer_again($processor, 'GET', $address)[0];
    $answers["$command again"] = $refusal(designer_again($processor, 'GET', $address));
}
$offsets = ['server 45 s behind' => 45, 'server 200 s behind' => 200, 'server 150 s ahead' => -150, 'server 599 s ahead' => -599,
            'server 599 s behind' => 599, 'server 601 s ahead' => -601, 'server 601 s behind' => 601];
foreach ($offsets as $what => $ahead) {
    $address = $signed('get', $ahead);
    $answers[$what] = $refusal(designer_again($processor, 'GET', $address));
    if ($answers[$what] === 200) {
        $answers["$what, again"] = $refusal(designer_again($processor, 'GET', $address));
    }
}
$answers['get without a nonce'] = $refusal(designer_again($processor, 'GET', $signed('get', 0, false)));
$wrong = $signed('get', 0);
$wrong['bvn_sig'] = hash_hmac('sha256', 'something else', FORM_KEY);
$answers['get signed with another key'] = $refusal(designer_again($processor, 'GET', $wrong));
$address = $signed('ping', 0);
$answers['ping twice'] = [designer_again($processor, 'GET', $address)[0], designer_again($processor, 'GET', $address)[0]];
$log = $processor->folder . '/contact-log.txt';
check_equal(['get once' => 200, 'get again' => '403 bvn-refusal: taken', 'list once' => 200, 'list again' => '403 bvn-refusal: taken',
             'log once' => is_file($log) ? 200 : 404, 'log again' => '403 bvn-refusal: taken',
             'server 45 s behind' => 200, 'server 45 s behind, again' => '403 bvn-refusal: taken',
             'server 200 s behind' => 200, 'server 200 s behind, again' => '403 bvn-refusal: taken',
             'server 150 s ahead' => 200, 'server 150 s ahead, again' => '403 bvn-refusal: taken',
             'server 599 s ahead' => 200, 'server 599 s ahead, again' => '403 bvn-refusal: taken',
             'server 599 s behind' => 200, 'server 599 s behind, again' => '403 bvn-refusal: taken',
             'server 601 s ahead' => '403 bvn-refusal: clock', 'server 601 s behind' => '403 bvn-refusal: clock',
             'get without a nonce' => '403 bvn-refusal: key', 'get signed with another key' => '403 bvn-refusal: key',
             'ping twice' => [200, 200]],
            $answers, 'each signed request for files is taken once, within minutes of the server\'s time');
[, $body] = designer_again($processor, 'GET', $signed('get', 601));
check(strpos($body, 'The clock of this computer and the server\'s clock differ by 601 seconds (this computer\'s runs ahead)') !== false,
    'a refusal for the clock tells by how much: ' . $body);
// The record of the requests taken cannot be written (a folder stands in its place).
$used = $processor->folder . '/used-designer-requests.txt';
unlink($used);
mkdir($used);
$processor->errors = [];
[$status, $body] = designer_again($processor, 'GET', $signed('get', 0));
check($status === 503 && strpos($body, "bvn-refusal: record\nThe server cannot write its record of the designer's requests") === 0,
    'a request whose record cannot be written is refused, saying so: ' . $body);
check(count($processor->errors) === 1 && strpos($processor->errors[0], 'The server cannot write its record') !== false,
    'and the form\'s log says so: ' . json_encode($processor->errors));
rmdir($used);
$processor->errors = [];

// Removing what was downloaded: only files unchanged since they were listed.
$data = $processor->folder . '/contact.csv';
$backup = $processor->folder . '/contact-2026-01-02-030405.csv';
file_put_contents($data, "name\nAda\n");
file_put_contents($backup, "name\nOld\n");
[, $body] = designer($processor, 'GET', 'list', '');
$lines = '';
foreach (json_decode($body, true)['data'] as $file) {
    $lines .= "data\t{$file['name']}\t{$file['size']}\t{$file['time']}\n";
}
file_put_contents($data, "Grace\n", FILE_APPEND);
$lines .= "data\t../contact.php\t10\t0\nupload\t\t0\t0\nnot\ta line\n";
[$status, $body] = designer($processor, 'POST', 'truncate', $lines, [], ['bvn_files' => $lines]);
check_equal(['removed' => [['kind' => 'data', 'name' => 'contact-2026-01-02-030405.csv']],
             'kept' => [['kind' => 'data', 'name' => 'contact.csv']]], json_decode($body, true), 'what was removed and kept');
check(!file_exists($backup) && file_get_contents($data) === "name\nAda\nGrace\n", 'the changed data file keeps its rows');
[$status] = designer($processor, 'GET', 'truncate', $lines, [], ['bvn_files' => $lines]);
check_equal(405, $status, 'files are removed only by a POST');
[$status] = designer($processor, 'POST', 'truncate', "data\tcontact.csv\t1\t1\n", [], ['bvn_files' => "data\tcontact.csv\t16\t0\n"]);
check_equal(403, $status, 'the signature covers the list of files');

// A download whose copy the temporary folder has no room for (a size limit
// stands in for the full disk): refused, never sent cut short, and the log
// says why.
$processor->errors = [];
file_put_contents($data, str_repeat("row of the data file\n", 150000));
[$parentEnd, $childEnd] = stream_socket_pair(STREAM_PF_UNIX, STREAM_SOCK_STREAM, STREAM_IPPROTO_IP);
$child = pcntl_fork();
if ($child === 0) {
    fclose($parentEnd);
    pcntl_signal(SIGXFSZ, SIG_IGN);
    $hard = posix_getrlimit()['hard filesize'];
    posix_setrlimit(POSIX_RLIMIT_FSIZE, 1 << 20, $hard === 'unlimited' ? POSIX_RLIMIT_INFINITY : (int)$hard);
    [$status, $body] = designer($processor, 'GET', 'get', "data\ncontact.csv", ['bvn_kind' => 'data', 'bvn_name' => 'contact.csv']);
    fwrite($childEnd, json_encode([$status, strlen($body), $processor->errors]));
    fclose($childEnd);
    posix_kill(getmypid(), SIGKILL);
}
fclose($childEnd);
[$status, $length, $errors] = json_decode(stream_get_contents($parentEnd), true) + [null, null, []];
pcntl_waitpid($child, $ignored);
check_equal(500, $status, 'a download the temporary folder cannot hold is refused (' . $length . ' bytes sent)');
check(count($errors) === 1 && preg_match('/^A file asked for by the designer could not be copied for sending: contact\.csv \(.*File too large\)$/',
                                         $errors[0]) === 1, 'the log says why: ' . json_encode($errors));

// Stored names of uploads: always of the stored form, which the rest of the
// system (the data viewer's attachment links) accepts, with one extension of
// the allowed types; a file of any other type is not stored (null). The
// visitor's own name is read back from it (a quote the browser sent as
// "%22" is the visitor's quote).
foreach (['photo.JPG' => ['-photo-2EJPG.jpg', 'photo.JPG'],
          'C:\\dir\\Report 2026.pdf' => ['-Report-202026.pdf', 'Report 2026.pdf'],
          'x.php.jpg' => ['-x-2Ephp.jpg', 'x.php.jpg'], 'a.jpg.jpg' => ['-a-2Ejpg-2Ejpg.jpg', 'a.jpg.jpg'],
          'archive.tar.gz' => ['-archive-2Etar.gz', 'archive.tar.gz'],
          '../../etc/passwd.txt' => ['-passwd.txt', 'passwd.txt'], '.jpg' => ['--2Ejpg.jpg', '.jpg'],
          str_repeat('x', 300) . '.png' => ['-' . str_repeat('x', 196) . '.png', str_repeat('x', 196) . '.png'],
          // A long name keeps about as many letters whatever its script:
          // letters of any script are kept as they are, not byte by byte.
          str_repeat("\u{416}", 150) . '.pdf' => ['-' . str_repeat("\u{416}", 110) . '.pdf', str_repeat("\u{416}", 110) . '.pdf'],
          str_repeat("\u{6587}", 150) . '.png' => ['-' . str_repeat("\u{6587}", 73) . '.png', str_repeat("\u{6587}", 73) . '.png'],
          str_repeat("\u{e9}", 300) . '.txt' => ['-' . str_repeat("\u{e9}", 110) . '.txt', str_repeat("\u{e9}", 110) . '.txt'],
          str_repeat("\u{915}\u{93F}", 150) . '.pdf' => ['-' . str_repeat("\u{915}\u{93F}", 36) . '.pdf', str_repeat("\u{915}\u{93F}", 36) . '.pdf'],
          'Снимок экрана 2024-05-12.png' => ['-Снимок-20экрана-202024-2D05-2D12.png', 'Снимок экрана 2024-05-12.png'],
          'Lebenslauf für die Bewerbung als Ingenieur - Übersicht.pdf' =>
              ['-Lebenslauf-20für-20die-20Bewerbung-20als-20Ingenieur-20-2D-20Übersicht.pdf',
               'Lebenslauf für die Bewerbung als Ingenieur - Übersicht.pdf'],
          "smile \u{1F600}\u{3000}\u{FF0F}.txt" => ['-smile-20-F0-9F-98-80-E3-80-80-EF-BC-8F.txt', "smile \u{1F600}\u{3000}\u{FF0F}.txt"],
          "a\"'<>b.txt" => ['-a-22-27-3C-3Eb.txt', "a\"'<>b.txt"],
          'Résumé %22final%22, v2.pdf' => ['-Résumé-20-22final-22-2C-20v2.pdf', 'Résumé "final", v2.pdf'],
          'photo é ñ.jpg' => ['-photo-20é-20ñ.jpg', 'photo é ñ.jpg'],
          "line\r\nBcc: x@example.com.pdf" => ['-lineBcc-3A-20x-40example-2Ecom.pdf', 'lineBcc: x@example.com.pdf'],
          "nul\0.exe.pdf" => ['-nul-2Eexe.pdf', 'nul.exe.pdf'],
          '../../etc/passwd' => null, 'notes.markdown' => null, '.htaccess' => null, '...' => null, 'shell.php' => null,
          'shell.PhP' => null, 'x.phtml' => null, 'x.jpg.php' => null, 'page.html' => null, 'logo.svg' => null] as $original => $expected) {
    $stored = FM_FormDataFiles::MakeStoredUploadName($original);
    if ($expected === null) {
        check_equal(null, $stored, "'$original' is not stored");
        continue;
    }
    check(FM_FormDataFiles::IsStoredUploadName($stored), "stored form of '$original': $stored");
    check(strlen($stored) < 255, "'$original' gives a name the disk takes: $stored");
    check_equal($expected[0], substr($stored, 16), "'$original' is stored as ...$expected[0]");
    check_equal($expected[1], FM_FormDataFiles::VisitorUploadName($stored), "the visitor's name of $stored");
}
foreach (['0123456789abcdef_a.pdf' => true, '0123456789abcdef_a.jpeg' => true, '0123456789ABCDEF_a.pdf' => false,
          '0123456789abcdef_a.html5' => false, '0123456789abcdef_a.b.pdf' => false, '0123456789abcdef_.pdf' => false,
          "0123456789abcdef_a.pdf\n" => false, '0123456789abcde_a.pdf' => false, 'x/0123456789abcdef_a.pdf' => false,
          '0123456789abcdef-a-20b.pdf' => true, '0123456789abcdef--2Ejpg.jpg' => true, '0123456789abcdef-.pdf' => false,
          '0123456789abcdef-a-2e.pdf' => false, '0123456789abcdef-a-2.pdf' => false, '0123456789abcdef-a b.pdf' => false,
          '0123456789abcdef-a-2E-2E-2F.pdf' => true, '0123456789abcdef-' . str_repeat('a', 221) . '.pdf' => false,
          '0123456789abcdef-Снимок-20экрана.png' => true, '0123456789abcdef-R-C3-A9sum-C3-A9.pdf' => true,
          '0123456789abcdef-Снимок экрана.png' => false, "0123456789abcdef-a\u{202E}b.pdf" => false,
          "0123456789abcdef-a\u{FF0F}b.pdf" => false, "0123456789abcdef-a\xD0.pdf" => false,
          '0123456789abcdef-' . str_repeat("\u{416}", 111) . '.pdf' => false] as $name => $stored) {
    check_equal($stored, FM_FormDataFiles::IsStoredUploadName($name), "stored form: " . json_encode($name));
}
// Names stored by earlier versions: every byte outside A-Z, a-z, 0-9 and
// "_" written as -XX reads back as it did; the oldest are all they can tell.
check_equal('Снимок экрана.png', FM_FormDataFiles::VisitorUploadName('0123456789abcdef--D0-A1-D0-BD-D0-B8-D0-BC-D0-BE-D0-BA-20-D1-8D-D0-BA-D1-80-D0-B0-D0-BD-D0-B0.png'),
            'a name stored byte by byte reads back');
check_equal('0123456789abcdef_R_sum_22final_22_v2.pdf', FM_FormDataFiles::VisitorUploadName('0123456789abcdef_R_sum_22final_22_v2.pdf'),
            'an earlier stored name stays');

bvn_finish();
