<?php
// The database modules on a private MariaDB server: names and column types
// as the configuration gives them, the submissions table (its columns, odd
// and hostile values, values that do not fit), the unique check, the short
// unique ids, the administration page's grid and export, the server lists
// and the saved forms. (Generated forms over HTTP and in a browser: the
// end-to-end test.)
require __DIR__ . '/formproc_module_support.inc';
require __DIR__ . '/db_server.php';
bvn_load_library(['fm_gen_funcs.inc', 'fm_globaldata.inc', 'bvn_appCommand.inc', 'response-sender.inc',
                  'secure-file-maker.inc', 'make-tar.inc', 'DateObj.inc', 'fm_dbutil.inc', 'json-util.inc',
                  'simpledb.inc', 'gridForDB.inc', 'ShortUniqueIDModule.inc', 'csvparser.inc', 'fm_listloader.inc',
                  'list-handler.inc', 'fm_submissionserializer.inc']);

class DBProcessor extends FakeProcessor
{
    public ?FM_DBUtil $db = null;
    public array $types = [];
    public bool $debug = false;

    public function GetDatabase(): ?FM_DBUtil { return $this->db; }
    public function GetElementType(string $name): string { return $this->types[$name] ?? 'text'; }
    public function IsDebugMode(): bool { return $this->debug; }
    public function GetModulesWithMethod(string $method): array
    {
        return array_values(array_filter($this->modules, function ($m) use ($method) {
            return method_exists($m, $method);
        }));
    }
}

$server = bvn_db_start(bvn_temp_dir() . '/server');
register_shutdown_function(function () use ($server) {
    bvn_db_stop_server($server);
});
$pdo = bvn_db_connect($server);

function new_processor(array $server): DBProcessor
{
    $processor = new DBProcessor();
    $processor->db = new FM_DBUtil($server['socket'], $server['user'], $server['password'], $server['database']);
    return $processor;
}

// One request to a module's handler: [status, body].
function module_request(callable $handle, string $method, array $get, array $post = []): array
{
    $_SERVER['REQUEST_METHOD'] = $method;
    $_GET = $get;
    $_POST = $post;
    http_response_code(200);
    ob_start();
    $handle();
    return [http_response_code(), ob_get_clean()];
}

// ---- names and types as the configuration writes them ----

$names = [
    ['orders', 'orders'], ['T_select', 'T_select'], ['`it\'s``x`', "it's`x"], ['`a b`', 'a b'],
    ['`Grüße`', 'Grüße'], ['it\'s', null], ['a`b', null], ['`a`b`', null], ['123', null], ['``', null],
    ['`x; DROP TABLE t`', 'x; DROP TABLE t'], ["`a\0b`", null], ['`trailing `', null], ['`' . str_repeat('x', 65) . '`', null],
    ['`😀`', null],
];
foreach ($names as [$text, $expected]) {
    check_equal($expected, FM_DBUtil::ReadGeneratedIdentifier($text), 'generated name ' . json_encode($text));
}
check_equal('`it``s`', FM_DBUtil::QuoteIdentifier('it`s'), 'backquotes are doubled');

$types = [
    ['VARCHAR(50)', 'VARCHAR(50)'], ['VARCHAR', 'VARCHAR(255)'], ['INT', 'INT'], ['DECIMAL(10,2)', 'DECIMAL(10,2)'],
    ['DECIMAL(0,0)', 'DECIMAL'], ['DECIMAL', 'DECIMAL'], ['MEDIUMTEXT', 'MEDIUMTEXT'], ['DATE', 'DATE'],
    ['DATETIME', 'DATETIME'], ['BLOB', 'BLOB'], ['VARCHAR(0)', null], ['DECIMAL(70,2)', null],
    ['INT) ; DROP TABLE x; --', null], ['----Generic----', null], ['String', null], ['VARCHAR(50) NOT NULL', null],
];
foreach ($types as [$type, $expected]) {
    check_equal($expected, FM_SimpleDB::ColumnType($type), 'column type ' . $type);
}

$servers = [
    ['localhost', ['host' => 'localhost', 'port' => null, 'socket' => null]],
    ['db.example.com:3307', ['host' => 'db.example.com', 'port' => 3307, 'socket' => null]],
    ['[::1]:3307', ['host' => '::1', 'port' => 3307, 'socket' => null]],
    ['/run/mysqld/mysqld.sock', ['host' => null, 'port' => null, 'socket' => '/run/mysqld/mysqld.sock']],
    ['db;dbname=other', null], ['db:port', null],
];
foreach ($servers as [$text, $expected]) {
    check_equal($expected, FM_DBUtil::ParseServer($text), 'server ' . $text);
}

// ---- the table: columns, odd values, values that do not fit ----

function orders_module(DBProcessor $processor, bool $withNotes = false): FM_SimpleDB
{
    $module = new FM_SimpleDB('T_orders');
    $module->AddField('name', 'VARCHAR(50)');
    $module->AddField('quantity', 'INT');
    $module->AddField('price', 'DECIMAL(10,2)');
    $module->AddField('comments', 'MEDIUMTEXT');
    $module->AddField('delivery', 'DATE');
    $module->AddField('_bvn_visitor_ip_', 'VARCHAR(45)', 'VisitorsIP');
    $module->AddField('email', 'VARCHAR(100)');
    $module->AddField('nonsense', 'INT); DROP TABLE T_orders; --');
    if ($withNotes) {
        $module->AddField('notes', 'TEXT');
    }
    $module->AddUniqueFields('email');
    $module->Init($processor);
    $processor->modules[] = $module;
    return $module;
}

$processor = new_processor($server);
$processor->dateFormat = 'dd.MM.yyyy';
$processor->types = ['price' => 'decimal'];
$module = orders_module($processor);
check(count($processor->errors) === 1 && strpos($processor->errors[0], 'nonsense') !== false,
      'a column with a type that is no column type is left out, and logged');

$row = ['name' => 'Ann', 'quantity' => '3', 'price' => '1.234,50', 'bvn_price_parsed' => '1234.5',
        'comments' => "two\nlines", 'delivery' => '24.12.2026', '_bvn_visitor_ip_' => '192.0.2.1', 'email' => 'ann@example.com'];
check($module->AfterSubmission($row), 'a submission is stored');
$columns = $pdo->query("SELECT COLUMN_NAME, COLUMN_TYPE FROM information_schema.COLUMNS WHERE TABLE_SCHEMA = DATABASE()
                        AND TABLE_NAME = 'T_orders' ORDER BY ORDINAL_POSITION")->fetchAll(PDO::FETCH_KEY_PAIR);
check_equal(['_bvn_record_id_' => 'bigint(20) unsigned', '_bvn_submission_time_' => 'datetime', 'name' => 'varchar(50)',
             'quantity' => 'int(11)', 'price' => 'decimal(10,2)', 'comments' => 'mediumtext', 'delivery' => 'date',
             'VisitorsIP' => 'varchar(45)', 'email' => 'varchar(100)'], $columns, 'the table has the configured columns');
$stored = $pdo->query('SELECT name, quantity, price, comments, delivery, VisitorsIP, email FROM T_orders')->fetch();
check_equal(['name' => 'Ann', 'quantity' => 3, 'price' => '1234.50', 'comments' => "two\nlines", 'delivery' => '2026-12-24',
             'VisitorsIP' => '192.0.2.1', 'email' => 'ann@example.com'], $stored,
            'the row holds the values: the number from its mirror, the day read in the form\'s format');

// A later configuration with one more column adds it and keeps the rows.
$processor = new_processor($server);
$module = orders_module($processor, true);
check($module->AfterSubmission(['name' => 'Bob', 'notes' => 'new column']), 'a submission after a column was added');
check_equal([['name' => 'Ann', 'notes' => null], ['name' => 'Bob', 'notes' => 'new column']],
            $pdo->query('SELECT name, notes FROM T_orders ORDER BY _bvn_record_id_')->fetchAll(), 'the new column is added, old rows kept');

// Hostile and odd texts are stored as they are, one row each, the table intact.
$pdo->exec('DELETE FROM T_orders');
$hostile = ["x' OR '1'='1", "a'; DROP TABLE T_orders; --", "back\\' slash", '50% of _all_', "nul\0byte", "four 😀 bytes",
            '<img src=x onerror=alert(1)>', '"); DELETE FROM T_orders; --'];
foreach ($hostile as $text) {
    check($module->AfterSubmission(['name' => $text, 'comments' => $text, 'notes' => $text, 'email' => $text]), 'stored: ' . json_encode($text));
}
$rows = $pdo->query('SELECT name, comments, notes FROM T_orders ORDER BY _bvn_record_id_')->fetchAll();
check_equal(array_map(function ($t) {
    return ['name' => $t, 'comments' => $t, 'notes' => $t];
}, $hostile), $rows, 'every text is stored verbatim, one row per submission');

// Values that do not fit their column: NULL or cut, with a log line; the row stays.
$processor->errors = [];
$pdo->exec('DELETE FROM T_orders');
check($module->AfterSubmission(['name' => str_repeat('é', 60), 'quantity' => 'many', 'price' => '99999999999',
                                'delivery' => '31.02.2026', 'email' => 'x@example.com']), 'a row of misfit values is stored');
check_equal(['name' => str_repeat('é', 50), 'quantity' => null, 'price' => null, 'delivery' => null],
            $pdo->query('SELECT name, quantity, price, delivery FROM T_orders')->fetch(), 'misfits become NULL or are cut');
check(count($processor->errors) === 4, 'each misfit value is logged: ' . implode(' | ', $processor->errors));

// Numbers of a German form as the page and the processor read them: a text
// box's "1.500" is 1500; "12.5" is no number there, in a text box or in a
// number field whose page could not read it (its mirror empty).
$processor->errors = [];
$processor->locale = 'de-DE';
$processor->types = ['price' => 'decimal'];
foreach ([['1.500', '', '', 1500, null], ['2', '12.5', '', 2, null], ['12.5', '1.234,5', '1234.5', null, '1234.50'],
          ['', '7,5', '', null, '7.50']] as [$quantity, $price, $mirror, $storedQuantity, $storedPrice]) {
    $pdo->exec('DELETE FROM T_orders');
    $module->AfterSubmission(['name' => 'Gus', 'quantity' => $quantity, 'price' => $price, 'bvn_price_parsed' => $mirror]);
    check_equal(['quantity' => $storedQuantity, 'price' => $storedPrice],
                $pdo->query('SELECT quantity, price FROM T_orders')->fetch(), "German quantity $quantity, price $price");
}
check(count($processor->errors) === 2, 'the unreadable numbers are logged: ' . implode(' | ', $processor->errors));
$processor->locale = 'en-US';
$pdo->exec('DELETE FROM T_orders');
$module->AfterSubmission(['name' => 'x', 'email' => 'x@example.com']);

// Without the database, the submission fails and says why, without the password.
$broken = new DBProcessor();
$broken->db = new FM_DBUtil($server['socket'], $server['user'], 'wrong-secret', $server['database']);
$brokenModule = orders_module($broken);
check(!$brokenModule->AfterSubmission(['name' => 'x']), 'a refused login fails the submission');
check(strpos(implode("\n", $broken->errors), 'database login failed') !== false, 'the refused login is logged');
check(strpos(implode("\n", $broken->errors), 'wrong-secret') === false, 'the password is never logged');

// ---- unique values ----

$processor->errors = [];
$checks = [
    ['email', 'x@example.com', false], ['email', 'X@EXAMPLE.COM', false], ['email', 'new@example.com', true],
    ['email', '', true], ['email', "x@example.com' OR '1'='1", true], ['email', '%', true], ['email', '_@example.com', true],
];
foreach ($checks as [$field, $value, $unique]) {
    check_equal($unique, $module->IsFieldValueUnique($field, $value), 'unique ' . json_encode($value));
}
$requests = [
    [['bvn_check_unique' => 'y', 'bvn_field' => 'email', 'email' => 'x@example.com'], 200, "false\n"],
    [['bvn_check_unique' => 'y', 'bvn_field' => 'email', 'email' => 'free@example.com'], 200, "true\n"],
    [['bvn_check_unique' => 'y', 'bvn_field' => 'name', 'name' => 'x'], 403, null],
    [['bvn_check_unique' => 'y', 'bvn_field' => "email' OR 1=1 --", 'email' => 'x'], 403, null],
    [['bvn_check_unique' => 'y', 'bvn_field' => ['email'], 'email' => 'x'], 403, null],
];
foreach ($requests as [$get, $status, $body]) {
    [$gotStatus, $gotBody] = module_request([$module, 'HandleRequest'], 'GET', $get);
    check_equal($status, $gotStatus, 'remote check status ' . json_encode($get));
    if ($body !== null) {
        check_equal($body, $gotBody, 'remote check answer ' . json_encode($get));
    }
}

// ---- short unique ids ----

$ids = new FM_ShortUniqueID('T_orders');
$ids->Init($processor);
$idModule = new FM_SimpleDB('T_ids');
$idModule->AddField('_bvn_unique_id_', 'VARCHAR(35)', 'UniqueID');
$idModule->Init($processor);
$processor->modules = [$idModule];
$ids = new FM_ShortUniqueID('T_ids');
$ids->Init($processor);
$seen = [];
for ($i = 0; $i < 5; $i++) {
    $values = ['_bvn_unique_id_' => bin2hex(random_bytes(16))];
    $ids->PrepareSubmission($values);
    check(preg_match('/^[2-9A-HJ-NP-Z]{8}$/D', $values['_bvn_unique_id_']) === 1, 'a short id: ' . $values['_bvn_unique_id_']);
    check(!isset($seen[$values['_bvn_unique_id_']]), 'short ids differ');
    $seen[$values['_bvn_unique_id_']] = true;
    $idModule->AfterSubmission($values);
}
check(!$idModule->IsValueStored('UniqueID', 'ZZZZZZZZ') && $idModule->IsValueStored('UniqueID', array_key_first($seen)),
      'the ids are the ones stored');

// ---- the administration page's grid and export ----

$processor = new_processor($server);
$module = orders_module($processor, true);
$pdo->exec('DELETE FROM T_orders');
$people = ['Cleo', 'Ann', 'Dan', 'Bea', '=HYPERLINK("x")', '50% off', 'under_score'];
foreach ($people as $name) {
    $module->AfterSubmission(['name' => $name, 'email' => strtolower($name) . '@example.com']);
}
$grid = function (array $get) use ($module) {
    [$status, $body] = module_request(function () use ($module) {
        $module->HandleAdminAction('recs', null);
    }, 'GET', $get);
    return [$status, json_decode($body, true), $body];
};
$nameColumn = 2;
[$status, $page] = $grid(['sortname' => 'name', 'sortorder' => 'asc', 'rp' => '3', 'page' => '2']);
check_equal(200, $status, 'a page of rows');
check_equal(['_bvn_record_id_', '_bvn_submission_time_', 'name', 'quantity', 'price', 'comments', 'delivery', 'VisitorsIP', 'email', 'notes'],
            $page['columns'], 'the grid gets the table\'s columns');
check_equal([7, ['Bea', 'Cleo', 'Dan']], [$page['total'], array_column(array_column($page['rows'], 'cell'), $nameColumn)],
            'sorted by name, the second page of three');
// Page and rows per page are bounded numbers; a page beyond the last gives the last.
$paging = [
    [['page' => '99999999999999999999', 'rp' => '3'], 3, 3, ['under_score']],
    [['page' => '9223372036854775807', 'rp' => '99999999999999999999'], 1, 100, $people],
    [['page' => '4', 'rp' => '3'], 3, 3, ['under_score']],
    [['page' => '-2', 'rp' => '-1'], 1, 15, $people],
    [['page' => '2x', 'rp' => '3.5'], 1, 15, $people],
    [['page' => '02', 'rp' => '+3'], 2, 3, ['Bea', '=HYPERLINK("x")', '50% off']],
];
foreach ($paging as [$get, $pageNumber, $perPage, $names]) {
    [$status, $page] = $grid($get + ['sortname' => '_bvn_record_id_', 'sortorder' => 'asc']);
    check_equal([200, $pageNumber, $perPage, $names],
                [$status, $page['page'] ?? null, $page['rp'] ?? null, array_column(array_column($page['rows'] ?? [], 'cell'), $nameColumn)],
                'paging ' . json_encode($get));
}
[, $page] = $grid(['sortname' => 'name', 'sortorder' => 'DESC', 'rp' => '1000']);
check_equal([100, 7, 'under_score'], [$page['rp'], count($page['rows']), $page['rows'][0]['cell'][$nameColumn]],
            'rows per page are capped; descending order');
$searches = [['%', ['50% off']], ['_', ['under_score']], ['an', ['Ann', 'Dan']],
             ["' OR '1'='1", []], ['!', []]];
foreach ($searches as [$query, $expected]) {
    [, $page] = $grid(['query' => $query, 'sortname' => '_bvn_record_id_', 'sortorder' => 'asc']);
    $found = array_column(array_column($page['rows'], 'cell'), $nameColumn);
    sort($found);
    sort($expected);
    check_equal($expected, $found, 'search ' . json_encode($query));
}
foreach ([['sortname' => 'name; DROP TABLE T_orders'], ['sortname' => '`name`'], ['sortname' => 'NAME'],
          ['sortorder' => 'asc; DROP TABLE T_orders'], ['sortorder' => 'random']] as $refused) {
    [$status, $page] = $grid($refused);
    check_equal([400, false], [$status, isset($page['rows'])], 'refused: ' . json_encode($refused));
}
[, , $raw] = $grid(['query' => '<img']);
check(strpos($raw, '<') === false && strpos($raw, '&') === false, 'the grid\'s JSON escapes markup');
check_equal(7, (int)$pdo->query('SELECT COUNT(*) FROM T_orders')->fetchColumn(), 'the table is intact');

[$status, $csv] = module_request(function () use ($module) {
    $module->HandleAdminAction('db-csv', null);
}, 'POST', ['bvn_adminpage' => 'db-csv']);
$lines = array_map('str_getcsv', explode("\r\n", trim($csv)));
check_equal(8, count($lines), 'the export has a heading row and every row');
check(in_array("'=HYPERLINK(\"x\")", array_column($lines, $nameColumn), true), 'the export keeps formulas as text');

// A table an earlier version made, whose upload columns are too short for
// the names of the files: each name keeps its start, by which the grid
// still links every file of the row (both of the widget) and the export
// with uploads holds them all; the grid tells the owner what to change.
class ClaimUploader
{
    public function IsUploadField($field): bool { return in_array($field, ['photo', 'docs'], true); }
    public function MaxFiles($field): ?int { return 3; }
}
$pdo->exec('CREATE TABLE T_claims (`_bvn_record_id_` BIGINT UNSIGNED NOT NULL AUTO_INCREMENT PRIMARY KEY,'
           . ' `_bvn_submission_time_` DATETIME NOT NULL, `photo` VARCHAR(100) NULL, `docs` VARCHAR(100) NULL)');
$processor = new_processor($server);
$processor->folder = bvn_temp_dir() . '/claims';
$processor->types = ['photo' => 'file', 'docs' => 'upload_ex'];
mkdir($processor->folder . '/uploads', 0777, true);
$claims = new FM_SimpleDB('T_claims');
$claims->AddField('photo', 'VARCHAR(255)');
$claims->AddField('docs', 'MEDIUMTEXT');
$claims->SetFileUploader(new ClaimUploader());
$claims->Init($processor);
$processor->modules[] = $claims;
$photo = FM_FormDataFiles::MakeStoredUploadName('Screenshot 2024-05-12 at 10.15.32 AM - quarterly budget review.png');
$docs = [FM_FormDataFiles::MakeStoredUploadName('تقرير المبيعات للربع الثاني من العام مع ملاحظات المجلس.pdf'),
         FM_FormDataFiles::MakeStoredUploadName('invoice.pdf')];
foreach (array_merge([$photo], $docs) as $i => $name) {
    file_put_contents($processor->folder . '/uploads/' . $name, "file $i");
}
check_equal(109, strlen($photo), 'the photo\'s stored name is longer than its column');
check($claims->AfterSubmission(['photo' => $photo, 'docs' => $docs]), 'the row is stored');
check(count(preg_grep("/'photo' does not fit .*keeps the start of each upload's name/", $processor->errors)) === 1
      && count(preg_grep("/'docs' does not fit .*keeps the start/", $processor->errors)) === 1,
      'the log tells of the cut names: ' . json_encode($processor->errors));
[$status, $body] = module_request(function () use ($claims) {
    $claims->HandleAdminAction('recs', null);
}, 'GET', []);
$page = json_decode($body, true);
check_equal([[2, $photo], [3, $docs[0]], [3, $docs[1]]], array_map(function ($file) {
    return [$file['column'], $file['name']];
}, $page['rows'][0]['files'] ?? []), 'the grid links every file of the row');
$notice = (string)($page['notice'] ?? '');
check(strpos($notice, "The database column 'photo' holds 100 characters") !== false
      && strpos($notice, 'ALTER TABLE `T_claims` MODIFY `photo` VARCHAR(255) NULL') !== false
      && strpos($notice, 'ALTER TABLE `T_claims` MODIFY `docs` MEDIUMTEXT NULL') !== false,
      'the grid tells the owner which columns to change, and how: ' . $notice);
[, $archive] = module_request(function () use ($claims) {
    $claims->HandleAdminAction('db-csv', null);
}, 'POST', ['bvn_adminpage' => 'db-csv'], ['attachments' => 'yes']);
file_put_contents(bvn_temp_dir() . '/claims.tar', $archive);
exec('LC_ALL=C.UTF-8 tar -tf ' . escapeshellarg(bvn_temp_dir() . '/claims.tar'), $members);
sort($members);
check_equal(['contact-db.csv', 'uploads/Screenshot 2024-05-12 at 10.15.32 AM - quarterly budget review.png',
             'uploads/invoice.pdf', 'uploads/تقرير المبيعات للربع الثاني من العام مع ملاحظات المجلس.pdf'], $members,
            'the export with uploads holds every file under its visitor\'s name');

// A row whose cut name no longer leads to its file (the file is gone): the
// grid and both exports name every other file of the row on its own, and
// the notice tells which rows lost a link and that the others keep theirs.
$gone = FM_FormDataFiles::MakeStoredUploadName('Протокол заседания правления за второй квартал.pdf');
$kept = FM_FormDataFiles::MakeStoredUploadName('receipt.png');
file_put_contents($processor->folder . '/uploads/' . $gone, 'gone');
file_put_contents($processor->folder . '/uploads/' . $kept, 'kept');
check($claims->AfterSubmission(['photo' => '', 'docs' => [$gone, $kept]]), 'a second row is stored');
unlink($processor->folder . '/uploads/' . $gone);
[, $body] = module_request(function () use ($claims) {
    $claims->HandleAdminAction('recs', null);
}, 'GET', []);
$page = json_decode($body, true);
$second = array_values(array_filter($page['rows'] ?? [], function ($row) {
    return $row['id'] === '2';
}))[0] ?? [];
check_equal([[3, $kept]], array_map(function ($file) {
    return [$file['column'], $file['name']];
}, $second['files'] ?? []), 'the grid links the file the row still leads to');
$notice = (string)($page['notice'] ?? '');
$cut = (string)$pdo->query("SELECT `docs` FROM T_claims WHERE `_bvn_record_id_` = 2")->fetchColumn();
check(strpos($notice, "The database column 'photo' holds 100 characters, too few for the names of uploaded files: it "
                      . 'keeps the start of each name, and this page still links its file.') !== false
      && strpos($notice, "The database column 'docs' holds 100 characters, too few for the names of uploaded files: it "
                         . 'keeps the start of each name, and this page links the file wherever that start leads to '
                         . 'one, but not in the rows with the record numbers 2 (') !== false,
      'the notice tells which rows lost a link: ' . $notice);
[, $csv] = module_request(function () use ($claims) {
    $claims->HandleAdminAction('db-csv', null);
}, 'POST', ['bvn_adminpage' => 'db-csv']);
$exported = parse_csv_text($csv);
$lostItem = trim(explode(',', $cut)[0]);
check(FM_FormDataFiles::IsStoredUploadNameStart($lostItem) && strlen($lostItem) < strlen($gone), 'the lost name is cut');
check_equal([$lostItem . "\nreceipt.png"], [$exported[2][3] ?? null], 'the export names each file of the cell on its own');
[, $archive] = module_request(function () use ($claims) {
    $claims->HandleAdminAction('db-csv', null);
}, 'POST', ['bvn_adminpage' => 'db-csv'], ['attachments' => 'yes']);
$claimsTar = bvn_temp_dir() . '/claims-2.tar';
file_put_contents($claimsTar, $archive);
$claimsOut = bvn_temp_dir() . '/claims-2';
mkdir($claimsOut);
exec('LC_ALL=C.UTF-8 tar -xf ' . escapeshellarg($claimsTar) . ' -C ' . escapeshellarg($claimsOut), $output, $code);
check_equal(0, $code, 'tar extracts the archive');
check_equal('kept', @file_get_contents($claimsOut . '/uploads/receipt.png'), 'the archive holds the file still led to');
$archived = parse_csv_text((string)@file_get_contents($claimsOut . '/contact-db.csv'));
check_equal([$lostItem . "\nreceipt.png"], [$archived[2][3] ?? null], 'the archive\'s CSV names each file of the cell on its own');

// Two files of ordinary names (27 to 30 characters) in a widget whose
// older column holds 100 characters: each name is cut in the visitor's part,
// never inside its random part or extension, and is found again by its start
// (the grid links both, the archive holds both). An older row that an
// earlier version cut inside the extension ('.pd') or inside the second
// name's random part: the item that leads to a file is named in the grid and
// in both exports, the one that does not stays as it stands and the grid's
// notice and the archive name its row.
$pdo->exec('CREATE TABLE T_letters (`_bvn_record_id_` BIGINT UNSIGNED NOT NULL AUTO_INCREMENT PRIMARY KEY,'
           . ' `_bvn_submission_time_` DATETIME NOT NULL, `docs` VARCHAR(100) NULL)');
$processor = new_processor($server);
$processor->folder = bvn_temp_dir() . '/letters';
$processor->types = ['docs' => 'upload_ex'];
mkdir($processor->folder . '/uploads', 0777, true);
$letters = new FM_SimpleDB('T_letters');
$letters->AddField('docs', 'MEDIUMTEXT');
$letters->SetFileUploader(new ClaimUploader());
$letters->Init($processor);
$processor->modules = [$letters];
$visitorNames = ['Ärger mit dem Vermieter.pdf', 'Nebenkostenabrechnung 2023.xlsx'];
$stored = array_map([FM_FormDataFiles::class, 'MakeStoredUploadName'], $visitorNames);
foreach ($stored as $i => $name) {
    file_put_contents($processor->folder . '/uploads/' . $name, "letter $i");
}
$chars = function ($text) {
    return (int)preg_match_all('/./us', $text);
};
check($chars($stored[0]) + $chars($stored[1]) + 2 > 100, 'the two names do not fit the column together');
check($letters->AfterSubmission(['docs' => $stored]), 'the letters are stored');
$cell = (string)$pdo->query('SELECT `docs` FROM T_letters WHERE `_bvn_record_id_` = 1')->fetchColumn();
$items = array_map('trim', explode(',', $cell));
check($chars($cell) <= 100 && count($items) === 2, 'the column holds both names, cut: ' . $cell);
foreach ($items as $i => $item) {
    $ext = substr($stored[$i], strrpos($stored[$i], '.'));
    check(substr($item, 0, 17) === substr($stored[$i], 0, 17) && substr($item, -strlen($ext)) === $ext,
          "the cut keeps the random part and the extension whole: $item");
    check($item !== $stored[$i], "the name is cut in the visitor's part: $item");
}
// Rows an earlier version wrote: cut inside the extension, and a second
// name cut inside its random part.
$oldCut = [FM_FormDataFiles::MakeStoredUploadName('Lebenslauf mit Zeugnissen – Übersicht.pdf'),
           FM_FormDataFiles::MakeStoredUploadName('Anschreiben Bewerbung Mai.docx')];
foreach ($oldCut as $i => $name) {
    file_put_contents($processor->folder . '/uploads/' . $name, "old $i");
}
$insideExtension = substr($oldCut[1], 0, -2);
$insideKey = substr($oldCut[1], 0, 7);
$insert = $pdo->prepare('INSERT INTO T_letters (`_bvn_submission_time_`, `docs`) VALUES (NOW(), ?)');
$insert->execute([$insideExtension]);
$insert->execute([$oldCut[0] . ', ' . $insideKey]);
[, $body] = module_request(function () use ($letters) {
    $letters->HandleAdminAction('recs', null);
}, 'GET', []);
$page = json_decode($body, true);
$links = [];
foreach ($page['rows'] ?? [] as $row) {
    foreach ($row['files'] ?? [] as $file) {
        $links[] = [(int)$row['id'], $file['name'], $file['title']];
    }
}
usort($links, function ($a, $b) {
    return $a[0] <=> $b[0];
});
check_equal([[1, $stored[0], $visitorNames[0]], [1, $stored[1], $visitorNames[1]],
             [2, $oldCut[1], 'Anschreiben Bewerbung Mai.docx'],
             [3, $oldCut[0], 'Lebenslauf mit Zeugnissen – Übersicht.pdf']], $links,
            'the grid links every file a cut name leads to, under the visitor\'s name');
$notice = (string)($page['notice'] ?? '');
check(strpos($notice, 'but not in the rows with the record numbers 3 (') !== false,
      'the notice names the row whose second name leads to no file: ' . $notice);
[, $csv] = module_request(function () use ($letters) {
    $letters->HandleAdminAction('db-csv', null);
}, 'POST', ['bvn_adminpage' => 'db-csv']);
$exported = parse_csv_text($csv);
check_equal([implode("\n", $visitorNames), 'Anschreiben Bewerbung Mai.docx',
             "Lebenslauf mit Zeugnissen – Übersicht.pdf\n$insideKey"],
            [$exported[1][2] ?? null, $exported[2][2] ?? null, $exported[3][2] ?? null],
            'Export to CSV names each item that leads to a file and keeps the one that does not');
[, $archive] = module_request(function () use ($letters) {
    $letters->HandleAdminAction('db-csv', null);
}, 'POST', ['bvn_adminpage' => 'db-csv'], ['attachments' => 'yes']);
$lettersTar = bvn_temp_dir() . '/letters.tar';
file_put_contents($lettersTar, $archive);
$lettersOut = bvn_temp_dir() . '/letters-out';
mkdir($lettersOut);
$code = -1;
exec('LC_ALL=C.UTF-8 tar -xf ' . escapeshellarg($lettersTar) . ' -C ' . escapeshellarg($lettersOut), $output, $code);
check_equal(0, $code, 'tar extracts the letters');
foreach (array_merge($visitorNames, ['Anschreiben Bewerbung Mai.docx', 'Lebenslauf mit Zeugnissen – Übersicht.pdf']) as $member) {
    check(is_file($lettersOut . '/uploads/' . $member), "the archive holds $member");
}
$archived = parse_csv_text((string)@file_get_contents($lettersOut . '/contact-db.csv'));
check_equal([$exported[1][2] ?? null, $exported[2][2] ?? null, $exported[3][2] ?? null],
            [$archived[1][2] ?? null, $archived[2][2] ?? null, $archived[3][2] ?? null],
            'the archive\'s CSV names the members as the export does');
$missing = (string)@file_get_contents($lettersOut . '/uploads-not-found.txt');
check(strpos($missing, "row 3, column 'docs': $insideKey") !== false && substr_count($missing, 'row ') === 1,
      'the archive names the item that leads to no file: ' . $missing);

// ---- server lists ----

$csvRows = [
    ["a,b\n", [['a', 'b']]], ['a,b', [['a', 'b']]], ["\"a\",\"b\"\n", [['a', 'b', '']]], ["\n", [['']]],
    ["\"x\"\"y\"\n", [['x"y', '']]], ["a\r\nb\r\n", [['a'], ['b']]], [' a , " b " ', [['a', ' b ', '']]],
];
foreach ($csvRows as [$text, $expected]) {
    check_equal($expected, FM_CSVParser::Parse($text, true), 'csv ' . json_encode($text));
}
check_equal([['name' => 'Red', 'value' => 'Red', 'selected' => false], ['name' => 'Green', 'value' => '1', 'selected' => true],
             ['name' => 'Blue', 'value' => 'Blue', 'selected' => false]],
            (new FM_ItemsNValues("Red\nGreen,1,Selected\nBlue,\" \"\n"))->GetItems(), 'item lines');
$cascade = "Fruit>\n{\nApple\nPear,pear,selected\n}\nVegetable>\n{\nLeek\n}\n";
check_equal(['Fruit' => [['name' => 'Apple', 'value' => 'Apple', 'selected' => false],
                         ['name' => 'Pear', 'value' => 'pear', 'selected' => true]],
             'Vegetable' => [['name' => 'Leek', 'value' => 'Leek', 'selected' => false]]],
            FM_ListLoader::Groups($cascade), 'groups of a cascaded list');

$processor = new_processor($server);
$lists = new FM_ListHandler();
$lists->AddList('colors', "Red\nGreen,g,selected\n", false);
$lists->AddList('food', $cascade, true);
$lists->Init($processor);
$getlist = function (array $get) use ($lists) {
    [$status, $body] = module_request([$lists, 'HandleRequest'], 'GET', $get);
    return [$status, json_decode($body, true)];
};
check_equal([200, [['name' => 'Red', 'value' => 'Red', 'selected' => false], ['name' => 'Green', 'value' => 'g', 'selected' => true]]],
            $getlist(['bvn_getlist' => 'colors']), 'a list seeded with its configured items');
check_equal([200, ['Leek']], [$getlist(['bvn_getlist' => 'food', 'bvn_parent_val' => 'Vegetable'])[0],
            array_column($getlist(['bvn_getlist' => 'food', 'bvn_parent_val' => 'Vegetable'])[1], 'name')],
            'a cascaded list gives its parent value\'s group');
foreach (['Meat', "Fruit' OR '1'='1", ''] as $parent) {
    check_equal([200, []], $getlist(['bvn_getlist' => 'food', 'bvn_parent_val' => $parent]), 'no group for ' . json_encode($parent));
}
foreach (['nothing', "colors' OR '1'='1", '%'] as $name) {
    check_equal(404, $getlist(['bvn_getlist' => $name])[0], 'unknown list ' . json_encode($name));
}
$admin = function (string $method, array $params) use ($lists) {
    [$status, $body] = module_request(function () use ($lists) {
        $lists->HandleAdminAction('list', null);
    }, $method, $method === 'GET' ? $params : [], $method === 'POST' ? $params : []);
    return [$status, json_decode($body, true)];
};
check_equal([200, ['lists' => ['colors', 'food']]], $admin('GET', []), 'the administration page gets the list names');
check_equal([200, ['name' => 'colors', 'text' => "Red\nGreen,g,selected\n"]], $admin('GET', ['bvn_list' => 'colors']), 'one list\'s text');
check_equal(200, $admin('POST', ['bvn_list' => 'colors', 'bvn_list_text' => "Cyan\n<b>Magenta</b>,m\n"])[0], 'a list is updated');
check_equal(['Cyan', '<b>Magenta</b>'], array_column($getlist(['bvn_getlist' => 'colors'])[1], 'name'), 'the page gets the new items');
$regenerated = new FM_ListHandler();
$regenerated->AddList('colors', "Red\n", false);
$regenerated->Init($processor);
check_equal("Cyan\n<b>Magenta</b>,m\n", $regenerated->GetListText('colors'), 'an edited list keeps its text over the configured one');
check_equal(404, $admin('POST', ['bvn_list' => 'other', 'bvn_list_text' => 'x'])[0], 'an unknown list is not updated');
// A submitted page takes for a list only a value its items offer (the
// list's current items), or none.
$taken = [];
foreach ([['m', 'pear'], ['', ''], [['Cyan', 'm'], 'Leek'], ['@SUM(1)', 'pear'], ['m', '@SUM(1)'], [['m', '=1+1'], 'Leek'],
          ['Red', 'Fruit']] as [$color, $food]) {
    $errors = [];
    $lists->Validate(['colors' => $color, 'food' => $food], -1, $errors);
    $taken[] = $errors;
}
$refused = ['Please choose one of the items the list offers.'];
check_equal([[], [], [], ['colors' => $refused[0]], ['food' => $refused[0]], ['colors' => $refused[0]], ['colors' => $refused[0], 'food' => $refused[0]]],
            $taken, 'a value no item of the list offers is refused');

// ---- saved forms ----

$saved = new FM_SavedForms($processor->db, 'contact');
$values = ['name' => "O'Brien", 'colors' => ['a', 'b'], 'note' => 'O:8:"stdClass":0:{}'];
$key = $saved->Save($values, 1);
check(FM_SavedForms::IsKey($key), 'a saved form gets a random key');
check_equal(['values' => $values, 'page' => 1], $saved->Load($key), 'the key gives the values and the page back');
$record = $pdo->query('SELECT key_hash, form_values FROM bvn_saved_forms')->fetch();
check($record['key_hash'] === hash('sha256', $key) && strpos(implode('', $record), $key) === false,
      'only the key\'s hash is kept');
check_equal(null, (new FM_SavedForms($processor->db, 'other'))->Load($key), 'another form does not see the record');
check_equal(null, $saved->Load(str_repeat('0', 32)), 'a made-up key finds nothing');
$saved->DeleteByHash(FM_SavedForms::KeyHash($key));
check_equal(null, $saved->Load($key), 'a removed record is gone');

bvn_finish();
