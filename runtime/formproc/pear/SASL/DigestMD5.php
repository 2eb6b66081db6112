<?php
// Placeholder for pear/SASL/DigestMD5.php: the real processor library file is installed with the form runtime.
