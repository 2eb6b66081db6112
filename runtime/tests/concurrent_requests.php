<?php
// Requests that meet on the server at the same moment, in forked processes:
// the first uploads of a new form making the upload folders together, and
// the designer's download of the data file while submissions rotate it, and
// many submissions at once into a data file that rotates: each row is kept
// once, none lost, none doubled, none cut.
require __DIR__ . '/formproc_module_support.inc';
bvn_load_library(['fm_gen_funcs.inc', 'fm_globaldata.inc', 'bvn_appCommand.inc', 'response-sender.inc',
                  'secure-file-maker.inc', 'formdata-csvmaker.inc']);

const FORM_KEY = 'k3y-of-the-form';

// Runs $work in $count children that start together; the exit codes, by child.
function race(int $count, callable $work): array
{
    $start = microtime(true) + 0.05;
    $children = [];
    for ($i = 0; $i < $count; $i++) {
        $pid = pcntl_fork();
        if ($pid === 0) {
            while (microtime(true) < $start) {
            }
            // Past the shutdown functions: the parent owns the temporary folder.
            posix_kill(getmypid(), $work($i) ? SIGUSR1 : SIGUSR2);
        }
        $children[] = $pid;
    }
    $results = [];
    foreach ($children as $pid) {
        pcntl_waitpid($pid, $status);
        $results[] = pcntl_wifsignaled($status) ? pcntl_wtermsig($status) : -1;
    }
    return $results;
}

// ---- the first uploads: every request that makes the folders succeeds ----

$failed = 0;
for ($round = 0; $round < 25; $round++) {
    $uploads = bvn_temp_dir() . "/round$round/formdata/uploads";
    $results = race(8, function ($i) use ($uploads) {
        return FM_SecureFileMaker::PrepareFolder($uploads) && FM_SecureFileMaker::PrepareFolder("$uploads/f$i");
    });
    $failed += count(array_filter($results, function ($signal) {
        return $signal !== SIGUSR1;
    }));
}
check_equal(0, $failed, 'requests that made the upload folder at the same time and failed');
check(is_file(bvn_temp_dir() . '/round0/formdata/uploads/index.php'), 'the folder is closed to the web');

// ---- the designer's download while the data file rotates ----

class DesignerProcessor
{
    public string $folder = '';

    public function GetFormName(): string { return 'contact'; }
    public function GetFormFileFolder(): string { return $this->folder; }
    public function LogInfo(string $message): void {}
    public function LogError(string $message): void {}
}

// A state of the data file that tells whether it was read whole: a heading
// row with its generation and row count, then that many rows of it.
function data_state(int $generation, int $rows): string
{
    $text = "name,generation $generation,rows $rows\n";
    for ($i = 0; $i < $rows; $i++) {
        $text .= "\"row $i of generation $generation\"," . str_repeat('x', 200) . "\n";
    }
    return $text;
}

function is_whole_state(string $text): bool
{
    if (!preg_match('/^name,generation (\d+),rows (\d+)\n/', $text, $m)) {
        return false;
    }
    return $text === data_state((int)$m[1], (int)$m[2]);
}

$processor = new DesignerProcessor();
$processor->folder = bvn_temp_dir() . '/rotating';
mkdir($processor->folder);
$data = $processor->folder . '/contact.csv';
file_put_contents($data, data_state(0, 20000));

// The rotation as the data file's writer does it: under the exclusive lock
// the file is cut to nothing and begins again.
$rotator = pcntl_fork();
if ($rotator === 0) {
    for ($generation = 1; $generation < 100000; $generation++) {
        $handle = fopen($data, 'c+');
        flock($handle, LOCK_EX);
        ftruncate($handle, 0);
        rewind($handle);
        fwrite($handle, data_state($generation, $generation % 2 === 0 ? 20000 : 5));
        fflush($handle);
        flock($handle, LOCK_UN);
        fclose($handle);
    }
    posix_kill(getmypid(), SIGKILL);
}

$reader = pcntl_fork();
if ($reader === 0) {
    $torn = 0;
    for ($i = 0; $i < 80; $i++) {
        $time = (string)time();
        $detail = "data\ncontact.csv";
        $_SERVER['REQUEST_METHOD'] = 'GET';
        $nonce = bin2hex(random_bytes(16));
        $_GET = ['bvn_app_command' => 'get', 'bvn_kind' => 'data', 'bvn_name' => 'contact.csv', 'bvn_time' => $time,
                 'bvn_nonce' => $nonce,
                 'bvn_sig' => hash_hmac('sha256', FM_AppCommandHandler::SignedText('get', $time, $detail, $nonce), FORM_KEY)];
        ob_start();
        (new FM_AppCommandHandler($processor, FORM_KEY))->Handle();
        $body = ob_get_clean();
        $torn += is_whole_state($body) ? 0 : 1;
    }
    posix_kill(getmypid(), $torn === 0 ? SIGUSR1 : SIGUSR2);
}
pcntl_waitpid($reader, $status);
posix_kill($rotator, SIGKILL);
pcntl_waitpid($rotator, $ignored);
$signal = pcntl_wifsignaled($status) ? pcntl_wtermsig($status) : -1;
check($signal !== SIGBUS, 'the download died of a file cut underneath it (SIGBUS)');
check_equal(SIGUSR1, $signal, 'every download sent one whole state of the data file');

// ---- a reader that pauses in the middle of a download holds up no submission ----

$processor->folder = bvn_temp_dir() . '/paused';
mkdir($processor->folder);
$data = $processor->folder . '/contact.csv';
$before = data_state(0, 20000);
file_put_contents($data, $before);
[$parentEnd, $childEnd] = stream_socket_pair(STREAM_PF_UNIX, STREAM_SOCK_STREAM, STREAM_IPPROTO_IP);
$reader = pcntl_fork();
if ($reader === 0) {
    fclose($parentEnd);
    $body = '';
    // The first piece sent makes the reader stop until the parent says go on.
    ob_start(function ($chunk) use ($childEnd, &$body) {
        if ($body === '' && $chunk !== '') {
            fwrite($childEnd, 'p');
            fread($childEnd, 1);
        }
        $body .= $chunk;
        return '';
    }, 65536);
    $time = (string)time();
    $_SERVER['REQUEST_METHOD'] = 'GET';
    $nonce = bin2hex(random_bytes(16));
    $_GET = ['bvn_app_command' => 'get', 'bvn_kind' => 'data', 'bvn_name' => 'contact.csv', 'bvn_time' => $time,
             'bvn_nonce' => $nonce,
             'bvn_sig' => hash_hmac('sha256', FM_AppCommandHandler::SignedText('get', $time, "data\ncontact.csv", $nonce),
                                    FORM_KEY)];
    (new FM_AppCommandHandler($processor, FORM_KEY))->Handle();
    ob_end_flush();
    posix_kill(getmypid(), $body === $before ? SIGUSR1 : SIGUSR2);
}
fclose($childEnd);
check_equal('p', fread($parentEnd, 1), 'the download began');
// A submission while the reader pauses: the writer's lock is free at once.
$handle = fopen($data, 'c+');
$locked = flock($handle, LOCK_EX | LOCK_NB);
if ($locked) {
    fseek($handle, 0, SEEK_END);
    fwrite($handle, "\"a submission\",during the download\n");
    flock($handle, LOCK_UN);
}
fclose($handle);
fwrite($parentEnd, 'g');
pcntl_waitpid($reader, $status);
check($locked, 'a submission could write the data file while a download paused');
check_equal(SIGUSR1, pcntl_wifsignaled($status) ? pcntl_wtermsig($status) : -1,
            'the paused download sent the file as it was when the download began');

// ---- submissions under load while the data file rotates ----

$processor->folder = bvn_temp_dir() . '/load';
mkdir($processor->folder);
const LOAD_WRITERS = 8;
const LOAD_ROWS = 60;
$results = race(LOAD_WRITERS, function ($writer) use ($processor) {
    $ok = true;
    for ($i = 0; $i < LOAD_ROWS; $i++) {
        // A limit of 4 KB rotates the file every few dozen rows.
        $maker = new FM_FormDataCSVMaker(4);
        $maker->AddCSVVariable(['name', 'comments']);
        $maker->Init($processor);
        $ok = $maker->AfterSubmission(['name' => "writer $writer row $i", 'comments' => str_repeat("$writer,", 20)]) && $ok;
    }
    return $ok;
});
check_equal(array_fill(0, LOAD_WRITERS, SIGUSR1), $results, 'every writer had each of its rows written');
$kept = [];
$files = glob($processor->folder . '/contact*.csv');
foreach ($files as $file) {
    $handle = fopen($file, 'r');
    check_equal(['name', 'comments'], fgetcsv($handle, 0, ',', '"', ''), basename($file) . ' starts with its heading');
    while (($row = fgetcsv($handle, 0, ',', '"', '')) !== false) {
        $kept[] = count($row) === 2 && $row[1] === str_repeat((int)substr($row[0], 7) . ',', 20) ? $row[0] : 'cut row';
    }
    fclose($handle);
}
$expected = [];
for ($writer = 0; $writer < LOAD_WRITERS; $writer++) {
    for ($i = 0; $i < LOAD_ROWS; $i++) {
        $expected[] = "writer $writer row $i";
    }
}
$counts = array_count_values($kept);
$lost = count(array_diff($expected, $kept));
$doubled = count(array_filter($counts, function ($n) {
    return $n > 1;
}));
check(count($files) > 5, 'the data file rotated under the load: ' . count($files) . ' files');
check_equal([0, 0, 0], [$lost, $doubled, $counts['cut row'] ?? 0], 'rows lost, doubled and cut under load');
echo count($expected) . ' submissions by ' . LOAD_WRITERS . ' writers at once, ' . (count($files) - 1) . ' rotations: '
    . count($kept) . " rows kept, $lost lost, $doubled doubled\n";

bvn_finish();
