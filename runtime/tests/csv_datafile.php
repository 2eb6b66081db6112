<?php
// The data file: heading row and one row per submission with the values as
// submitted (comma, quote, line break inside), the special fields the
// configuration lists, the exclusive lock, and the backups; the cells of
// the download for a spreadsheet, and the tar archive of the download with
// uploads as tar reads it; on a full disk the data file and the log keep
// only whole rows and lines.
require __DIR__ . '/formproc_module_support.inc';
bvn_load_library(['secure-file-maker.inc', 'formdata-csvmaker.inc', 'make-tar.inc', 'fm_logger.inc',
                  'response-sender.inc', 'fm_gen_funcs.inc']);

function read_rows(string $path): array
{
    $rows = [];
    $file = fopen($path, 'r');
    while (($row = fgetcsv($file, 0, ',', '"', '')) !== false) {
        $rows[] = $row;
    }
    fclose($file);
    return $rows;
}

function make_maker(FakeProcessor $processor, int $limitKB, array $fields): FM_FormDataCSVMaker
{
    $maker = new FM_FormDataCSVMaker($limitKB);
    $maker->AddCSVVariable($fields);
    $maker->Init($processor);
    return $maker;
}

$folder = bvn_temp_dir() . '/formdata';
mkdir($folder);
$processor = new FakeProcessor();
$processor->folder = $folder;
$processor->formName = 'contact';
$fields = ['name', 'comments', 'colors', '_bvn_form_submision_time_', '_bvn_visitor_ip_', '_bvn_unique_id_'];
$first = ['name' => 'Smith, "Jo"', 'comments' => "line one\r\nline two\n=SUM(A1)", 'colors' => ['red', 'blue'],
          '_bvn_form_submision_time_' => '2026-12-13 11:00:00', '_bvn_visitor_ip_' => '192.0.2.1',
          '_bvn_unique_id_' => 'abc123', 'not_listed' => 'x'];
$second = ['name' => 'back\\slash "', 'comments' => '', '_bvn_visitor_ip_' => '2001:db8::1'];

check(make_maker($processor, 0, $fields)->AfterSubmission($first), 'first row written');
check(make_maker($processor, 0, $fields)->AfterSubmission($second), 'second row written');
$path = $folder . '/contact.csv';
check_equal([
    $fields,
    ['Smith, "Jo"', "line one\r\nline two\n=SUM(A1)", 'red,blue', '2026-12-13 11:00:00', '192.0.2.1', 'abc123'],
    ['back\\slash "', '', '', '', '2001:db8::1', ''],
], read_rows($path), 'heading row and both rows, values as submitted');
check_equal([], $processor->errors, 'no errors');

// The file is written under an exclusive lock: a writer waits for it.
$holder = fopen($path, 'r');
flock($holder, LOCK_EX);
$before = file_get_contents($path);
$child = pcntl_fork();
if ($child === 0) {
    $ok = make_maker($processor, 0, $fields)->AfterSubmission(['name' => 'third']);
    exit($ok ? 0 : 1);
}
usleep(300000);
check_equal($before, file_get_contents($path), 'nothing written while another process holds the lock');
flock($holder, LOCK_UN);
fclose($holder);
pcntl_waitpid($child, $status);
check_equal(0, pcntl_wexitstatus($status), 'the waiting writer succeeds');
$rows = read_rows($path);
check_equal('third', $rows[3][0] ?? null, 'the waiting writer appended its row');

// Reaching the size limit backs the rows up and starts the file again.
$limited = new FakeProcessor();
$limited->folder = $folder;
$limited->formName = 'big form';
for ($i = 0; $i < 3; $i++) {
    check(make_maker($limited, 1, ['name'])->AfterSubmission(['name' => str_repeat((string)$i, 400)]), "row $i");
}
$bigPath = $folder . '/big_form.csv';
$backups = glob($folder . '/big_form-*.csv');
check_equal(1, count($backups), 'one backup file');
check_equal([['name'], [str_repeat('0', 400)], [str_repeat('1', 400)]], read_rows($backups[0]), 'backup holds the old rows');
check_equal([['name'], [str_repeat('2', 400)]], read_rows($bigPath), 'data file starts again with the heading');

// Changed columns do not shift into the old rows.
check(make_maker($limited, 0, ['name', 'email'])->AfterSubmission(['name' => 'n', 'email' => 'e']), 'new columns');
check_equal([['name', 'email'], ['n', 'e']], read_rows($bigPath), 'a file with other columns starts again');
check_equal(2, count(glob($folder . '/big_form-*.csv')), 'the old file was backed up');

// A writer that waited for the lock while the designer removed the file
// writes to the file of that name, not to the removed one.
$holder = fopen($path, 'r');
flock($holder, LOCK_EX);
$child = pcntl_fork();
if ($child === 0) {
    $ok = make_maker($processor, 0, $fields)->AfterSubmission(['name' => 'after removal']);
    exit($ok ? 0 : 1);
}
usleep(300000);
unlink($path);
flock($holder, LOCK_UN);
fclose($holder);
pcntl_waitpid($child, $status);
check_equal(0, pcntl_wexitstatus($status), 'the waiting writer succeeds after the removal');
check_equal([$fields, ['after removal', '', '', '', '', '']], file_exists($path) ? read_rows($path) : [],
            'its row starts a new data file');

// A full disk: the row that does not fit is taken back whole, and the next
// one, once there is room, is a row of its own under the heading.
$full = new FakeProcessor();
$full->folder = $folder;
$full->formName = 'full disk';
$fullPath = $folder . '/full_disk.csv';
$row = function (int $n) use ($fields): array {
    return ['name' => "visitor $n", 'comments' => str_repeat("text of $n ", 8), '_bvn_visitor_ip_' => "192.0.2.$n",
            '_bvn_unique_id_' => "id$n"];
};
check(make_maker($full, 0, $fields)->AfterSubmission($row(1)) && make_maker($full, 0, $fields)->AfterSubmission($row(2)),
      'two rows with room');
$before = file_get_contents($fullPath);
check(!with_file_limit(strlen($before) + 90, function () use ($full, $fields, $row) {
    return make_maker($full, 0, $fields)->AfterSubmission($row(3));
}), 'the row cut by the full disk is told as not written');
check_equal($before, file_get_contents($fullPath), 'nothing of the cut row stays in the file');
check(make_maker($full, 0, $fields)->AfterSubmission($row(4)), 'with room again the next row is written');
$rows = read_rows($fullPath);
check_equal([$fields, ['visitor 1', 'visitor 2', 'visitor 4']], [$rows[0], array_column(array_slice($rows, 1), 0)],
            'the file holds the heading and the whole rows');
check_equal([6], array_values(array_unique(array_map('count', $rows))), 'every row has the heading\'s six cells');
// A new file on a full disk: neither a heading alone nor a part of one stays.
$fresh = new FakeProcessor();
$fresh->folder = $folder;
$fresh->formName = 'fresh';
check(!with_file_limit(20, function () use ($fresh, $fields, $row) {
    return make_maker($fresh, 0, $fields)->AfterSubmission($row(5));
}), 'a new file that does not fit is told as not written');
check_equal('', (string)@file_get_contents($folder . '/fresh.csv'), 'the new file holds no part of a heading');
$backupsBefore = glob($folder . '/full_disk-*.csv');
// A backup that does not fit is no backup: the rows stay in the data file.
file_put_contents($fullPath, $before);
check(!with_file_limit(strlen($before) - 50, function () use ($full, $fields, $row) {
    return make_maker($full, 1, $fields)->AfterSubmission(['name' => str_repeat('y', 1000)]);
}), 'a backup cut by the full disk is told');
check_equal($before, file_get_contents($fullPath), 'the rows stay in the data file');
check_equal($backupsBefore, glob($folder . '/full_disk-*.csv'), 'and no cut backup is left');

// The log keeps whole lines on a full disk too.
$logger = new FM_Logger();
$logger->Init('full disk', true, $folder);
$logger->LogInfo('first line');
$logPath = $folder . '/full_disk-log.txt';
$logBefore = file_get_contents($logPath);
with_file_limit(strlen($logBefore) + 30, function () use ($logger) {
    $logger->LogInfo('a line far longer than the room that is left on the disk');
    return true;
});
check_equal($logBefore, file_get_contents($logPath), 'the cut log line is taken back');
$logger->LogInfo('third line');
check_equal(2, preg_match_all('/^\d{4}-\d\d-\d\d \d\d:\d\d:\d\d \[info\] (first|third) line$/m', file_get_contents($logPath)),
            'the log holds its whole lines: ' . file_get_contents($logPath));

// Cells a spreadsheet would read as formulas are kept as text; a cell that
// is a whole number stays a number.
foreach (['=1+1' => "'=1+1", '@x' => "'@x", "\tx" => "'\tx", "\rx" => "'\rx",
          'word' => 'word', '' => '', ' =1' => ' =1', "a=b" => 'a=b', "'=x" => "'=x",
          '+1' => '+1', '-1' => '-1', '-8.50' => '-8.50', '-8,50' => '-8,50', '-1.234,5' => '-1.234,5',
          '-1,234.5' => '-1,234.5', '-1 234,5' => '-1 234,5', '-0.5' => '-0.5',
          "-1\u{202f}234,5" => "-1\u{202f}234,5", "-1\u{a0}234\u{a0}567,5" => "-1\u{a0}234\u{a0}567,5",
          "-1\u{202f}23" => "'-1\u{202f}23",
          '-1+2' => "'-1+2", '-1-cmd' => "'-1-cmd", '-2+3+cmd|\' /C calc\'!A0' => "'-2+3+cmd|' /C calc'!A0",
          '-1e3' => "'-1e3", '-' => "'-", '-.5' => '-.5', '-1,2,3' => "'-1,2,3", '-12,34.5' => "'-12,34.5",
          "-1\n=2" => "'-1\n=2",
          // With a currency symbol, as every reader of the form reads it.
          "-\u{20ac} 12,50" => "-\u{20ac} 12,50", "-12,50 \u{20ac}" => "-12,50 \u{20ac}", '-$5' => '-$5',
          "-1\u{202f}234,5\u{a0}\u{20ac}" => "-1\u{202f}234,5\u{a0}\u{20ac}", "-\u{a3}0.5" => "-\u{a3}0.5",
          "-\u{20ac} 12,50 \u{20ac}" => "'-\u{20ac} 12,50 \u{20ac}", "-\u{20ac}" => "'-\u{20ac}", '-$' => "'-$",
          '-$A$1' => '\'-$A$1', '-US$5' => "'-US$5", '-R$ 5' => "'-R$ 5", '-$5+A1' => "'-$5+A1",
          "-\u{20ac}.,5" => "'-\u{20ac}.,5"] as $cell => $safe) {
    check_equal($safe, FM_RowsDownload::SpreadsheetCell((string)$cell), 'spreadsheet cell ' . json_encode($cell));
}

// The archive as tar reads it: names (a long one in the prefix), bytes, sizes.
$archive = '';
$tar = new FM_TarWriter(function ($bytes) use (&$archive) {
    $archive .= $bytes;
});
$binary = random_bytes(1500) . "\0";
file_put_contents($folder . '/upload.bin', $binary);
$long = 'uploads/' . str_repeat('d', 95) . '/0123456789abcdef_' . str_repeat('n', 60) . '.pdf';
$tar->AddString('contact.csv', "name\n'=1+1\n");
$tar->AddFile($long, $folder . '/upload.bin');
$tar->AddString('empty.txt', '');
check(!$tar->AddFile('missing', $folder . '/missing.bin'), 'a missing file is not added');
$tar->Finish();
check_equal(0, strlen($archive) % 512, 'whole blocks');
$extract = $folder . '/extract';
mkdir($extract);
file_put_contents($folder . '/a.tar', $archive);
exec('tar -xf ' . escapeshellarg($folder . '/a.tar') . ' -C ' . escapeshellarg($extract) . ' 2>&1', $output, $code);
check_equal(0, $code, 'tar reads the archive: ' . implode(' ', $output));
check_equal("name\n'=1+1\n", @file_get_contents($extract . '/contact.csv'), 'the CSV member');
check_equal($binary, @file_get_contents($extract . '/' . $long), 'the file member with a long name, byte for byte');
check_equal('', @file_get_contents($extract . '/empty.txt'), 'an empty member');
exec('tar -tf ' . escapeshellarg($folder . '/a.tar'), $names);
check_equal(['contact.csv', $long, 'empty.txt'], $names, 'the members in order, nothing else');

// The download with uploads: every upload, whatever its name's script or
// length, as GNU tar and Python's tarfile list and extract it, under the
// visitor's name made unique, and the archive's CSV naming it so; a cell's
// names stay apart one a line.
$downloadFolder = $folder . '/download';
mkdir($downloadFolder . '/uploads', 0777, true);
$visitorNames = [
    'report.pdf', 'Report.PDF', 'report.pdf', 'Снимок экрана 2024-05-12.png',
    'Lebenslauf für die Bewerbung als Ingenieur - Übersicht.pdf', 'Résumé "final", v2.pdf', 'b>.txt',
    str_repeat('a', 196) . '.txt', str_repeat('Ж', 100) . '.jpg', '履歷表 2026 年 最終版本 (第三稿).docx',
    "\u{1F600} smile \u{1F389}.gif", 'الاستمارة النهائية للتقديم على الوظيفة.pdf',
    // The same name composed (NFC, as Windows and Linux send it) and
    // decomposed (NFD, as macOS does), and in other letter case.
    "Caf\u{E9} cr\u{E8}me \u{2013} d\u{E9}j\u{E0} vu.txt", "Cafe\u{301} cre\u{300}me \u{2013} de\u{301}ja\u{300} vu.txt",
    "CAFE\u{301} CRE\u{300}ME \u{2013} DE\u{301}JA\u{300} VU.TXT",
    // So too in Cyrillic, Greek (a final sigma and its capital) and
    // Vietnamese (two marks on one letter, in either order of writing).
    "\u{41E}\u{422}\u{427}\u{401}\u{422}.pdf", "\u{43E}\u{442}\u{447}\u{451}\u{442}.pdf",
    "\u{43E}\u{442}\u{447}\u{435}\u{308}\u{442}.pdf",
    "\u{3A0}\u{3B5}\u{3C1}\u{3AF}\u{3BB}\u{3B7}\u{3C8}\u{3B7}.txt",
    "\u{3A0}\u{395}\u{3A1}\u{399}\u{301}\u{39B}\u{397}\u{3A8}\u{397}.txt",
    "\u{3BF}\u{3B4}\u{3BF}\u{3C2}.doc", "\u{39F}\u{394}\u{39F}\u{3A3}.doc",
    "Ti\u{1EBF}ng Vi\u{1EC7}t.docx", "Tie\u{302}\u{301}ng Vie\u{323}\u{302}t.docx",
    "TI\u{1EBE}NG VI\u{1EC6}T.DOCX",
];
$stored = [];
foreach ($visitorNames as $i => $visitor) {
    $stored[$i] = FM_FormDataFiles::MakeStoredUploadName($visitor);
    file_put_contents($downloadFolder . '/uploads/' . $stored[$i], "file $i\n" . random_bytes(700 + $i));
}
$rows = [['name', 'files']];
foreach ($stored as $i => $name) {
    $rows[] = ['row ' . $i, $i === 5 ? $stored[5] . ',' . $stored[6] : $name];
}
unset($rows[7]);
$rows = array_values($rows);
$sent = function (bool $withUploads) use ($rows, $downloadFolder) {
    ob_start();
    $problem = FM_RowsDownload::Send('contact.csv', $rows, $withUploads, $downloadFolder);
    return [$problem, ob_get_clean()];
};
[$problem, $plainCSV] = $sent(false);
check_equal('', $problem, 'the CSV is sent');
$plainRows = parse_csv_text($plainCSV);
check_equal("Résumé \"final\", v2.pdf\nb>.txt", $plainRows[6][1] ?? null, 'a cell\'s visitor names one a line');
[$problem, $archive] = $sent(true);
check_equal('', $problem, 'the archive is made');
$tarPath = $folder . '/uploads.tar';
file_put_contents($tarPath, $archive);
// The names as stored (a long one cut), the same name again numbered.
$memberOf = array_map([FM_FormDataFiles::class, 'VisitorUploadName'], $stored);
$memberOf[1] = 'Report (2).PDF';
$memberOf[2] = 'report (3).pdf';
$memberOf[13] = "Cafe\u{301} cre\u{300}me \u{2013} de\u{301}ja\u{300} vu (2).txt";
$memberOf[14] = "CAFE\u{301} CRE\u{300}ME \u{2013} DE\u{301}JA\u{300} VU (3).TXT";
$memberOf[16] = "\u{43E}\u{442}\u{447}\u{451}\u{442} (2).pdf";
$memberOf[17] = "\u{43E}\u{442}\u{447}\u{435}\u{308}\u{442} (3).pdf";
$memberOf[19] = "\u{3A0}\u{395}\u{3A1}\u{399}\u{301}\u{39B}\u{397}\u{3A8}\u{397} (2).txt";
$memberOf[21] = "\u{39F}\u{394}\u{39F}\u{3A3} (2).doc";
$memberOf[23] = "Tie\u{302}\u{301}ng Vie\u{323}\u{302}t (2).docx";
$memberOf[24] = "TI\u{1EBE}NG VI\u{1EC6}T (3).DOCX";
ksort($memberOf);
$listed = [];
exec('LC_ALL=C.UTF-8 tar -tf ' . escapeshellarg($tarPath) . ' 2>&1', $listed, $code);
check_equal(0, $code, 'GNU tar lists the archive: ' . implode(' ', $listed));
$uploadsListed = array_values(array_diff($listed, ['contact.csv']));
sort($uploadsListed);
$want = array_map(function ($n) { return 'uploads/' . $n; }, $memberOf);
sort($want);
check_equal($want, $uploadsListed, 'GNU tar lists every upload under the visitor\'s name');
$extract = $folder . '/extract-uploads';
mkdir($extract);
exec('LC_ALL=C.UTF-8 tar -xf ' . escapeshellarg($tarPath) . ' -C ' . escapeshellarg($extract) . ' 2>&1', $output, $code);
check_equal(0, $code, 'GNU tar extracts the archive: ' . implode(' ', $output));
foreach ($memberOf as $i => $member) {
    check_equal(file_get_contents($downloadFolder . '/uploads/' . $stored[$i]),
                @file_get_contents($extract . '/uploads/' . $member), 'GNU tar extracts ' . $member);
}
$pyExtract = $folder . '/extract-python';
$py = 'import sys, tarfile, json' . "\n"
    . 't = tarfile.open(sys.argv[1])' . "\n"
    . 'print(json.dumps([m.name for m in t.getmembers()]))' . "\n"
    . 't.extractall(sys.argv[2])' . "\n";
$pyOut = [];
exec('python3 -c ' . escapeshellarg($py) . ' ' . escapeshellarg($tarPath) . ' ' . escapeshellarg($pyExtract) . ' 2>&1',
     $pyOut, $code);
check_equal(0, $code, 'Python reads the archive: ' . implode(' ', $pyOut));
$pyNames = json_decode($pyOut[0] ?? '[]', true) ?: [];
// Folded as a file system that takes composed and decomposed letters and
// letter case as one (macOS's), every member keeps a file of its own.
$folded = [];
exec('python3 -c ' . escapeshellarg('import sys, json, unicodedata' . "\n"
        . 'print(json.dumps([unicodedata.normalize("NFC", n).casefold() for n in json.loads(sys.argv[1])]))')
     . ' ' . escapeshellarg(json_encode($pyNames)), $folded);
$folded = json_decode($folded[0] ?? '[]', true) ?: [];
check_equal(count($pyNames), count(array_unique($folded)), 'no two members are one name to a folding reader');
check_equal('contact.csv', $pyNames[0] ?? null, 'the CSV first');
$pyUploads = array_slice($pyNames, 1);
sort($pyUploads);
check_equal($want, $pyUploads, 'Python lists every upload under the visitor\'s name');
foreach ($memberOf as $i => $member) {
    check_equal(file_get_contents($downloadFolder . '/uploads/' . $stored[$i]),
                @file_get_contents($pyExtract . '/uploads/' . $member), 'Python extracts ' . $member);
}
// bsdtar (the tar of macOS and Windows) too, which writes every name
// composed (NFC): every upload under its member's name so written, none
// written over another, and no two of its names one to a folding file system.
$bsdtar = trim((string)shell_exec('command -v bsdtar'));
check($bsdtar !== '', 'bsdtar is installed (scripts/setup.sh test)');
$composed = [];
exec('python3 -c ' . escapeshellarg('import sys, json, unicodedata' . "\n"
        . 'print(json.dumps({k: unicodedata.normalize("NFC", n) for k, n in json.loads(sys.argv[1]).items()}))')
     . ' ' . escapeshellarg(json_encode((object)$memberOf)), $composed);
$composed = json_decode($composed[0] ?? '{}', true) ?: [];
check_equal(count($memberOf), count($composed), 'Python composes the members\' names');
$bsdListed = [];
exec('LC_ALL=C.UTF-8 bsdtar -tf ' . escapeshellarg($tarPath) . ' 2>&1', $bsdListed, $code);
check_equal(0, $code, 'bsdtar lists the archive: ' . implode(' ', $bsdListed));
$bsdExtract = $folder . '/extract-bsdtar';
mkdir($bsdExtract);
$output = [];
exec('LC_ALL=C.UTF-8 bsdtar -xf ' . escapeshellarg($tarPath) . ' -C ' . escapeshellarg($bsdExtract) . ' 2>&1',
     $output, $code);
check_equal(0, $code, 'bsdtar extracts the archive: ' . implode(' ', $output));
$bsdUploads = array_values(array_diff($bsdListed, ['contact.csv']));
sort($bsdUploads);
$wantComposed = array_map(function ($n) { return 'uploads/' . $n; }, array_values($composed));
sort($wantComposed);
check_equal($wantComposed, $bsdUploads, 'bsdtar lists every upload under the visitor\'s name');
check_equal(count($memberOf), count(array_diff(scandir($bsdExtract . '/uploads'), ['.', '..'])),
            'bsdtar writes no upload over another');
$folded = [];
exec('python3 -c ' . escapeshellarg('import sys, json, unicodedata' . "\n"
        . 'print(json.dumps([unicodedata.normalize("NFC", n).casefold() for n in json.loads(sys.argv[1])]))')
     . ' ' . escapeshellarg(json_encode($bsdListed)), $folded);
$folded = json_decode($folded[0] ?? '[]', true) ?: [];
check_equal(count($bsdListed), count(array_unique($folded)), 'no two of bsdtar\'s names are one to a folding reader');
foreach ($memberOf as $i => $member) {
    check_equal(file_get_contents($downloadFolder . '/uploads/' . $stored[$i]),
                @file_get_contents($bsdExtract . '/uploads/' . ($composed[$i] ?? $member)), 'bsdtar extracts ' . $member);
}
// Every character against Python's own data: a character, its composed and
// decomposed forms and its cases fold alike.
$groups = [];
exec('python3 -c ' . escapeshellarg('import sys, json, unicodedata as u' . "\n"
        . 'groups = []' . "\n"
        . 'for cp in range(0x110000):' . "\n"
        . '    if 0xD800 <= cp <= 0xDFFF: continue' . "\n"
        . '    c = chr(cp)' . "\n"
        . '    forms = {c, u.normalize("NFC", c), u.normalize("NFD", c), c.casefold(), c.upper(), c.lower(),'
        . ' c.title(), u.normalize("NFC", c.casefold())}' . "\n"
        . '    if len(forms) > 1: groups.append(sorted(forms))' . "\n"
        . 'print(json.dumps(groups))'), $groups, $code);
$groups = json_decode($groups[0] ?? '[]', true) ?: [];
check(count($groups) > 10000, 'Python names the characters that have other forms');
$apart = [];
foreach ($groups as $forms) {
    if (count(array_unique(array_map([FM_RowsDownload::class, 'FoldName'], $forms))) > 1) {
        $apart[] = implode(' ', $forms);
    }
}
check_equal([], array_slice($apart, 0, 10), 'every form of a character folds alike (' . count($apart) . ' do not)');
$archiveRows = parse_csv_text((string)@file_get_contents($extract . '/contact.csv'));
foreach (array_slice($rows, 1) as $r => $row) {
    $names = array_map(function ($name) use ($stored, $memberOf) {
        return $memberOf[array_search($name, $stored, true)];
    }, explode(',', $row[1]));
    check_equal(implode("\n", $names), $archiveRows[$r + 1][1] ?? null, 'the archive\'s CSV names the files of ' . $row[0]);
}
// A stored name that would decode to a path or a control character is
// archived under the stored name.
$taken = [];
foreach (['0123456789abcdef-a-2Fb.txt', '0123456789abcdef-a-5Cb.txt', '0123456789abcdef-a-0Ab.txt'] as $odd) {
    check_equal($odd, FM_RowsDownload::MemberName($odd, $taken), 'archived as stored: ' . $odd);
}
// A disk that fills while the archive is made: an error and no byte sent.
check(with_file_limit(4096, function () use ($sent) {
    [$problem, $output] = $sent(true);
    return $problem !== '' && $output === '';
}), 'a full disk sends nothing and tells why');
// A process killed while it makes the archive leaves no temporary file.
file_put_contents($downloadFolder . '/uploads/' . $stored[0], random_bytes(8 << 20));
$killTemp = $folder . '/kill-temp';
mkdir($killTemp);
$child = $folder . '/kill-child.php';
file_put_contents($child, '<?php require ' . var_export(bvn_temp_dir() . '/lib.php', true) . ';'
    . ' for ($i = 0; $i < 50; $i++) { FM_RowsDownload::Send("contact.csv", ' . var_export($rows, true) . ', true, '
    . var_export($downloadFolder, true) . '); }');
// Killed while a temporary file would be seen (or after half a second).
foreach ([1, 2] as $attempt) {
    $process = proc_open(['php', '-d', 'sys_temp_dir=' . $killTemp, $child], [1 => ['file', '/dev/null', 'w']], $pipes);
    for ($waited = 0; $waited < 500 && count(scandir($killTemp)) === 2; $waited++) {
        usleep(1000);
    }
    proc_terminate($process, SIGKILL);
    proc_close($process);
}
// A kill before the file lost its name leaves it named (as this one, made
// as the archive makes its file); the next archive removes what was left.
$left = tempnam($killTemp, 'bvn-archive-');
check(is_file($left), 'a named temporary archive is left');
$next = $folder . '/next-child.php';
file_put_contents($next, '<?php require ' . var_export(bvn_temp_dir() . '/lib.php', true) . ';'
    . ' ob_start(); $problem = FM_RowsDownload::Send("contact.csv", ' . var_export($rows, true) . ', true, '
    . var_export($downloadFolder, true) . '); ob_end_clean(); echo $problem === "" ? "sent" : $problem;');
$process = proc_open(['php', '-d', 'sys_temp_dir=' . $killTemp, $next], [1 => ['pipe', 'w']], $pipes);
check_equal('sent', stream_get_contents($pipes[1]), 'the next archive is sent');
proc_close($process);
check_equal([], array_values(array_diff(scandir($killTemp), ['.', '..'])), 'nothing left after the next archive');

// No folder, no file: the failure is logged, not reported as success.
$missing = new FakeProcessor();
$missing->folder = $folder . '/nowhere';
check(!make_maker($missing, 0, $fields)->AfterSubmission($first), 'missing folder fails');
check(count($missing->errors) === 1, 'missing folder is logged');

bvn_finish();
