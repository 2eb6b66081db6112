<?php
// Stands in for the processor library: keeps what the generated script hands
// it, so that tests can print it back.
class BVN_RefFileList
{
    public $files = array();

    public function AddRefferedFile($name, $content)
    {
        $this->files[$name] = $content;
    }
}
$ref_file = new BVN_RefFileList();

function bvn_readfile($path)
{
    return file_get_contents($path);
}
?>
